/*
 * Gives the warning haptic first and then plays clip 0 of the Sounder on the same object, so an
 * object without a Sounder still announces itself by the haptic.
 */
#include "world/AppearanceEnemySystem.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "utility/Sounder.h"
#include "utility/VibroMaster.h"

namespace Velk::World {

void AppearanceEnemySystem::Start()
{
    Utility::VibroMaster::UseHaptic(Engine::HapticTypes::Warning);
    _sounder = Engine::Ref<Utility::Sounder>(GetComponent<Utility::Sounder>());
    if (Utility::Sounder* sounder = _sounder.get()) sounder->Shot(0);
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::AppearanceEnemySystem, "Velk.World.AppearanceEnemySystem");
