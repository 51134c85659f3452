#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"

#include <optional>
#include <vector>

namespace Engine {

class Button;
template <class T>
class ComponentFields;

// Lets keys and a gamepad button press the Button on the same object, so every menu can be
// worked without a pointer. A shortcut only fires while its button could be clicked (shown in
// the hierarchy and interactable), and the click is the button's own pointer-click hook, so
// listeners cannot tell the two apart.
class ButtonShortcut : public Behaviour {
public:
    std::vector<KeyCode> keys;
    std::optional<GamepadButton> gamepadButton;

    // Looks the button up once; an object without one is reported here, once, naming it.
    void Awake() override;
    void Update() override;

    // The frame's press reached this shortcut (any of its keys or its gamepad button went down).
    bool Pressed() const;

    // Template fields: "keys" (key names such as "Return", "Alpha1") and "gamepadButton"
    // ("A", "Start", ...).
    static void DescribeFields(ComponentFields<ButtonShortcut>& f);

private:
    Ref<Button> button_;
};

} // namespace Engine
