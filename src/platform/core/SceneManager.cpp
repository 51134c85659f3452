/*
 * A load request only records a checked build index in pending_, and ApplyPendingLoad later
 * carries it out through LoadNow. All state is static, so every caller shares one build list.
 * Configure has to fill that list before LoadScene is called, or each request is logged and
 * dropped.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Engine {

void SceneManager::Configure(std::vector<std::string> buildScenes, Loader loader)
{
    scenes_ = std::move(buildScenes);
    loader_ = std::move(loader);
}

// The static empty string gives an out-of-range index something valid to refer to after the call
// returns.
const std::string& SceneManager::SceneName(int buildIndex)
{
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return none;
    return scenes_[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::IndexOf(const std::string& name)
{
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list (content/build.json lists " + std::to_string(scenes_.size()) + ")");
        return;
    }
    // A later request in the same frame replaces this one; a rejected request leaves it standing.
    pending_ = buildIndex;
}

void SceneManager::LoadScene(const std::string& name)
{
    int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + name + "' is not in the build list (content/build.json)");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadNow(Scene& scene, int buildIndex)
{
    // Cleared first, so a load requested by a callback or the loader below stays pending for the
    // next ApplyPendingLoad.
    pending_ = -1;
    scene.UnloadAll();
    for (auto& fn : std::vector(unloaded_)) fn();
    Time::levelLoadTime_ = Time::time_;
    // Set before the loader runs, so code it calls already reads the new index.
    activeIndex_ = buildIndex;
    if (loader_) loader_(scene, buildIndex);
    auto listeners = loaded_;
    for (auto& fn : listeners) fn(buildIndex);
}

void SceneManager::ApplyPendingLoad(Scene& scene)
{
    if (pending_ < 0) return;
    LoadNow(scene, pending_);
}

void SceneManager::Reset()
{
    scenes_.clear();
    loader_ = nullptr;
    pending_ = -1;
    activeIndex_ = -1;
    loaded_.clear();
    unloaded_.clear();
}

} // namespace Engine
