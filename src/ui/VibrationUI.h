#pragma once

namespace Velk::UI {

// A light haptic for presses on the menus' controls. Authored as the static call
// {"component": "Velk.UI.InGameUI", "method": "OnVibration"}.
class VibrationUI {
public:
    VibrationUI() = delete;
    static void OnVibration();
};

} // namespace Velk::UI
