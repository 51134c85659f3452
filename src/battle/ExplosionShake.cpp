/*
 * Gives the camera one jolt of the configured strength from Start and then does nothing more; with
 * reduced motion on, no shake is added at all.
 */
#include "battle/ExplosionShake.h"

#include "platform/camera/CameraShake.h"
#include "platform/content/ComponentRegistry.h"
#include "progress/SavedProgress.h"

namespace Velk::Battle {

void ExplosionShake::Start()
{
    if (UI::SavedProgress::ReduceMotion()) return;
    Engine::CameraShake::Add(strength);
}

} // namespace Velk::Battle

FLOTSAM_COMPONENT(Velk::Battle::ExplosionShake, "Velk.Battle.ExplosionShake",
                  [](auto& f) { f.Field("strength", &Velk::Battle::ExplosionShake::strength); });
