/*
 * Frees the node and schedules the destruction through the base class first, then plays the
 * failure haptic.
 */
#include "world/Explosive.h"

#include "platform/content/ComponentRegistry.h"
#include "utility/VibroMaster.h"

namespace Velk::World {

void Explosive::Deactivate()
{
    Deactivator::Deactivate();
    Utility::VibroMaster::UseHaptic(Engine::HapticTypes::Failure);
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::Explosive, "Velk.World.Explosive");
