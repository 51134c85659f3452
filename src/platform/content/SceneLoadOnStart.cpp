/*
 * Registers a component whose Start asks SceneManager for the scene at sceneIndex, 1 unless
 * content sets another.
 */
#include "platform/content/SceneLoadOnStart.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/SceneManager.h"

namespace Engine {

FLOTSAM_COMPONENT(SceneLoadOnStart, "SceneLoadOnStart", [](auto& f) { f.Field("sceneIndex", &SceneLoadOnStart::sceneIndex); });

void SceneLoadOnStart::Start() { SceneManager::LoadScene(sceneIndex); }

} // namespace Engine
