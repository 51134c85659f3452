/*
 * Copies the authored area size into the movement system's static state, releases its global lock
 * and switches AI movement on.
 */
#include "app/SandboxRules.h"

#include "core/GenericAI.h"
#include "core/MovementSystem.h"
#include "platform/content/ComponentRegistry.h"

namespace Flotsam {

void SandboxRules::Awake()
{
    // These are statics, not members of the scene: the values outlast this component until
    // something sets them again.
    Velk::Core::MovementSystem::AreaSize = AreaSize;
    Velk::Core::MovementSystem::GlobalLock = false;
    Velk::AI::GenericAI::Move = true;
}

} // namespace Flotsam

// Exposes AreaSize under that name, so scene content can override the default.
FLOTSAM_COMPONENT(Flotsam::SandboxRules, "Flotsam.SandboxRules",
                  [](auto& f) { f.Field("AreaSize", &Flotsam::SandboxRules::AreaSize); });
