#pragma once

#include "platform/core/Behaviour.h"
#include "platform/services/HapticTypes.h"

namespace Velk::Utility {

// Every haptic of the game goes through here so the player's vibration switch is honoured in one
// place. The component itself only exists for UI bindings (button presses and back buttons).
class VibroMaster : public Engine::Behaviour {
public:
    // Reads the stored switch on every call, so a toggle takes effect at once. A device without
    // typed haptics gets a plain vibration instead.
    static void UseHaptic(Engine::HapticTypes type);

    void HapticSelect() { UseHaptic(Engine::HapticTypes::Selection); }
    void HapticBack() { UseHaptic(Engine::HapticTypes::Warning); }
};

} // namespace Velk::Utility
