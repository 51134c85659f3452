#include "platform/ui/ButtonShortcut.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Engine {

void ButtonShortcut::Awake()
{
    button_ = GetComponent<Button>();
    if (!button_)
        Debug::LogError("ButtonShortcut on \"" + gameObject()->name +
                        "\" has no Button on its object to press; put it on the button's own object");
}

bool ButtonShortcut::Pressed() const
{
    for (KeyCode key : keys)
        if (Input::GetKeyDown(key)) return true;
    return gamepadButton && Input::GetGamepadButtonDown(*gamepadButton);
}

void ButtonShortcut::Update()
{
    Button* button = button_.get();
    if (button == nullptr || !Pressed()) return;
    // The same test the event system makes before a pointer click.
    if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return;
    // Buttons ignore where a click landed; there is no pointer position to give.
    button->OnPointerClick(Vector2::zero());
}

void ButtonShortcut::DescribeFields(ComponentFields<ButtonShortcut>& f)
{
    f.Field("keys", &ButtonShortcut::keys).Field("gamepadButton", &ButtonShortcut::gamepadButton);
}

FLOTSAM_COMPONENT(ButtonShortcut, "ButtonShortcut", [](auto& f) { ButtonShortcut::DescribeFields(f); });

} // namespace Engine
