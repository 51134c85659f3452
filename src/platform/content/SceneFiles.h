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
    // Why `name` cannot name a scene file, or "" when it can: a scene is named, never pathed (no
    // '/', '\\' or "..", no control characters), and "<name>.json" fits in one file name.
    static std::string NameProblem(const std::string& name);
    static std::vector<std::string> ReadBuildList(const std::filesystem::path& contentDir);
    static std::filesystem::path FileFor(const std::filesystem::path& contentDir, const std::string& sceneName);
    // Builds a scene's objects into `scene` (which must be the active one) and wakes them. Any
    // failure, an Awake's included, is a ContentError naming the scene file.
    static void Populate(Scene& scene, const std::filesystem::path& contentDir, const std::string& sceneName);
    // Points SceneManager at the build list and this loader.
    static void ConfigureSceneManager(const std::filesystem::path& contentDir);
};

} // namespace Engine
