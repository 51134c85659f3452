/*
 * Polls the keys and the gamepad button on each update, running or paused, and turns a press into
 * a click on the Button beside it. Awake looks the button up; Fire then narrows the press down in
 * order: frame not yet taken, input down, button reachable, frame taken. The taken frame is
 * static, so the shortcuts share it and the first to fire wins.
 */
#include "platform/ui/ButtonShortcut.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigation.h"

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

void ButtonShortcut::Update() { Fire(); }
void ButtonShortcut::PausedUpdate() { Fire(); }

bool ButtonShortcut::ConsumeFrame()
{
    // Frame 0 is stored as 1, which keeps it apart from the 0 that means none; a second call in
    // that frame finds 1 and returns false.
    if (consumedFrame_ == Input::frame() + 1) return false;
    consumedFrame_ = Input::frame() + 1;
    return true;
}

namespace {
bool IsSubmitKey(KeyCode key) { return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Space; }
} // namespace

void ButtonShortcut::Fire()
{
    Button* button = button_.get();
    if (button == nullptr || consumedFrame_ == Input::frame() + 1) return;
    const bool focusShown = UiNavigation::focused() != nullptr;
    // The pad's A is its Space: with a focus shown it presses the focused control.
    bool pressed = gamepadButton && Input::GetGamepadButtonDown(*gamepadButton) && !(focusShown && *gamepadButton == GamepadButton::A);
    for (KeyCode key : keys)
        if (Input::GetKeyDown(key) && !(focusShown && IsSubmitKey(key))) pressed = true;
    if (!pressed) return;
    // The same test the event system makes before a pointer click.
    if (!button->gameObject()->activeInHierarchy() || !button->IsInteractable() || EventSystem::IsCovered(*button)) return;
    // Taken only once the other tests have passed, so a shortcut whose button is covered or
    // disabled leaves the press to another. It also has to come before the click, whose listeners
    // may open a panel with shortcuts of its own.
    if (!ConsumeFrame()) return;
    // Buttons ignore where a click landed; there is no pointer position to give.
    button->OnPointerClick(Vector2::zero());
}

void ButtonShortcut::DescribeFields(ComponentFields<ButtonShortcut>& f)
{
    f.Field("keys", &ButtonShortcut::keys).Field("gamepadButton", &ButtonShortcut::gamepadButton);
}

FLOTSAM_COMPONENT(ButtonShortcut, "ButtonShortcut", [](auto& f) { ButtonShortcut::DescribeFields(f); });

} // namespace Engine
