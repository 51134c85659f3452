#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// Scene loading by build index. A load asked for during a frame takes effect at the end of it:
// every object not kept with DontDestroyOnLoad is destroyed, then the loader fills the scene.
class SceneManager {
public:
    using Loader = std::function<void(Scene&, int buildIndex)>;

    // The build list (content/build.json) and the function that populates a scene by index.
    static void Configure(std::vector<std::string> buildScenes, Loader loader);
    static int sceneCountInBuildSettings() { return static_cast<int>(scenes_.size()); }
    static const std::string& SceneName(int buildIndex);
    static int IndexOf(const std::string& name);

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    // The build index of the loaded scene (-1 before the first load).
    static int activeSceneBuildIndex() { return activeIndex_; }
    static bool HasPendingLoad() { return pending_ >= 0; }

    // Loads at once (start-up, tests).
    static void LoadNow(Scene& scene, int buildIndex);
    // Called by the frame loop after the sweep.
    static void ApplyPendingLoad(Scene& scene);
    // Called after every load with the new index.
    static std::vector<std::function<void(int)>>& sceneLoaded() { return loaded_; }
    // Called once the old scene's objects are gone, before the new scene is populated.
    static std::vector<std::function<void()>>& sceneUnloaded() { return unloaded_; }
    static void Reset();

private:
    inline static std::vector<std::string> scenes_;
    inline static Loader loader_;
    inline static int pending_ = -1;
    inline static int activeIndex_ = -1;
    inline static std::vector<std::function<void(int)>> loaded_;
    inline static std::vector<std::function<void()>> unloaded_;
};

} // namespace Engine
