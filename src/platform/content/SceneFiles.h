#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// Scenes authored as content/scenes/<Name>.json ({"objects": [...]}) and the build list in
// content/build.json ({"scenes": ["Boot", "Game"]}: index 0 is the boot scene).
class SceneFiles {
public:
    static std::vector<std::string> ReadBuildList(const std::filesystem::path& contentDir);
    static std::filesystem::path FileFor(const std::filesystem::path& contentDir, const std::string& sceneName);
    // Builds a scene's objects into `scene` (which must be the active one) and wakes them.
    static void Populate(Scene& scene, const std::filesystem::path& contentDir, const std::string& sceneName);
    // Points SceneManager at the build list and this loader.
    static void ConfigureSceneManager(const std::filesystem::path& contentDir);
};

} // namespace Engine
