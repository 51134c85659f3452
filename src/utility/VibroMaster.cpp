/*
 * Passes a haptic request to the device unless saved progress suppresses it. Where typed haptics
 * are not supported, a plain vibration replaces them and the requested type is dropped.
 */
#include "utility/VibroMaster.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/services/Haptics.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"

namespace Velk::Utility {

void VibroMaster::UseHaptic(Engine::HapticTypes type)
{
    if (UI::SavedProgress::HapticsSuppressed()) return;
    Engine::Haptics& haptics = Engine::Services::Haptics();
    if (!haptics.IsSupported()) {
        haptics.Vibrate();
        return;
    }
    haptics.Haptic(type);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::VibroMaster, "Velk.Utility.VibroMaster");
