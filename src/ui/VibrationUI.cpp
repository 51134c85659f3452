/*
 * Turns a menu press into one Selection haptic, played through VibroMaster.
 */
#include "ui/VibrationUI.h"

#include "platform/services/HapticTypes.h"
#include "utility/VibroMaster.h"

namespace Velk::UI {

void VibrationUI::OnVibration() { Utility::VibroMaster::UseHaptic(Engine::HapticTypes::Selection); }

} // namespace Velk::UI
