#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Button;
template <class T>
class ComponentFields;

// Lets keys and a gamepad button press the Button on the same object, so every menu can be
// worked without a pointer. A shortcut only fires while its button could be clicked: shown in
// the hierarchy, interactable and not covered by a panel opened over it (so Escape closes the
// settings panel rather than the control under it that opened them). One press fires one
// shortcut: the first that takes it in a frame consumes the frame's presses, so a control that
// opens a panel does not let the panel's own shortcut for the same key fire at once. The click
// is the button's own pointer-click hook, so listeners cannot tell the two apart. Shortcuts
// keep working while the game is paused. While the keyboard focus is shown (UiNavigation),
// Return, Enter and Space press the focused control instead.
class ButtonShortcut : public Behaviour {
public:
    std::vector<KeyCode> keys;
    std::optional<GamepadButton> gamepadButton;

    // Looks the button up once; an object without one is reported here, once, naming it.
    void Awake() override;
    void Update() override;
    void PausedUpdate() override;

    // The frame's press reached this shortcut (any of its keys or its gamepad button went down).
    bool Pressed() const;

    // Template fields: "keys" (key names such as "Return", "Alpha1") and "gamepadButton"
    // ("A", "Start", ...).
    static void DescribeFields(ComponentFields<ButtonShortcut>& f);

    // Takes this input frame's presses for one control; false when something already took them.
    static bool ConsumeFrame();
    // Forgets which input frame was consumed (a new run, a test).
    static void Reset() { consumedFrame_ = 0; }

private:
    void Fire();

    Ref<Button> button_;
    // Input::frame() + 1 of the frame whose presses a shortcut took; 0 for none.
    inline static std::uint64_t consumedFrame_ = 0;
};

} // namespace Engine
