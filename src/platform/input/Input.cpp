/*
 * Keeps one shared record of input that device code writes and game code polls. Button and key
 * setters compare each report with the held state, so a repeated report changes nothing and a real
 * transition raises a went-down or went-up flag. Those flags pile up until NewFrame clears them,
 * which is why NewFrame has to run before a frame's setters. Axes are worked out from held keys or
 * an override at the moment of reading, and GetAxis also advances the stored smoothing, so that
 * read changes state.
 */
#include "platform/input/Input.h"

#include "platform/math/Mathf.h"

#include <array>
#include <bitset>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

struct AxisState {
    float value = 0.0f;
    // Frame time not yet folded into `value`; see the class comment.
    float pendingDt = 0.0f;
    // Engaged even when it holds 0, so an override of 0 keeps the axis at rest whatever keys are
    // held; only nullopt hands control back to the keyboard.
    std::optional<float> override;
};

constexpr int kMouseButtons = 3;

struct InputState {
    // A press and release between two NewFrame calls leaves held false but both edge flags set, so
    // a quick tap is still seen.
    std::bitset<kKeyCodeCount> held, wentDown, wentUp;
    std::bitset<kGamepadButtonCount> padHeld, padDown, padUp;
    std::array<bool, kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vector2 pointer;
    int touches = 0;
    AxisState horizontal, vertical;
    std::uint64_t frame = 0;
};

InputState& State()
{
    // Built on first use, so a call made during another file's static initialisation still finds a
    // constructed state.
    static InputState state;
    return state;
}

// Rejects None, Count and out-of-range casts. Callers test this before Index, because the bitset's
// operator[] does no bounds check of its own.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
bool ValidPadButton(GamepadButton button) { return button >= GamepadButton::A && button < GamepadButton::Count; }
std::size_t PadIndex(GamepadButton button) { return static_cast<std::size_t>(button); }
bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

AxisState& Axis(std::string_view name)
{
    if (name == "Horizontal") return State().horizontal;
    if (name == "Vertical") return State().vertical;
    throw std::invalid_argument("Input axis \"" + std::string(name) +
                                "\" is not set up; the axes are \"Horizontal\" and \"Vertical\"");
}

// Two keys for the same side count once, and opposite sides cancel: A with LeftArrow gives -1, A
// with D gives 0.
float KeyPair(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB)
{
    const auto& held = State().held;
    const bool neg = held[Index(negA)] || held[Index(negB)];
    const bool pos = held[Index(posA)] || held[Index(posB)];
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

// Override first, then capture, then keys; this order lets an override steer while the keyboard is
// captured. The axis is recognised by address, so pass the object inside State(): a copy of the
// horizontal axis would be read with the vertical keys.
float RawOf(const AxisState& axis)
{
    if (axis.override) return Mathf::Clamp(*axis.override, -1.0f, 1.0f);
    if (Input::keyboardCaptured) return 0.0f;
    if (&axis == &State().horizontal) return KeyPair(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    return KeyPair(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
}

} // namespace

float Input::GetAxisRaw(std::string_view axisName) { return RawOf(Axis(axisName)); }

float Input::GetAxis(std::string_view axisName)
{
    AxisState& axis = Axis(axisName);
    const float target = RawOf(axis);
    const float dt = axis.pendingDt;
    // Spent on every read, captured or not. A second read in the same frame finds 0 here and moves
    // no further, so the number of readers does not change the speed.
    axis.pendingDt = 0.0f;
    if (keyboardCaptured && !axis.override) {
        axis.value = 0.0f;
        return 0.0f;
    }
    if (target != 0.0f) {
        // Reversing starts from rest rather than sliding back through the dead middle.
        if (axis.value != 0.0f && (axis.value > 0.0f) != (target > 0.0f)) axis.value = 0.0f;
        // From rest with D held and 0.1 s pending, the step is 3 * 0.1 and the value becomes 0.3.
        // If A then replaces D, 0.3 is dropped to 0 above and the next 0.1 s gives -0.3.
        axis.value = Mathf::MoveTowards(axis.value, target, kAxisSensitivity * dt);
    } else {
        axis.value = Mathf::MoveTowards(axis.value, 0.0f, kAxisGravity * dt);
    }
    return axis.value;
}

bool Input::GetKey(KeyCode key) { return ValidKey(key) && !keyboardCaptured && State().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && !keyboardCaptured && State().wentDown[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().wentUp[Index(key)]; }
bool Input::anyKey() { return !keyboardCaptured && State().held.any(); }
bool Input::anyKeyDown() { return !keyboardCaptured && State().wentDown.any(); }

bool Input::GetGamepadButton(GamepadButton button) { return ValidPadButton(button) && State().padHeld[PadIndex(button)]; }
bool Input::GetGamepadButtonDown(GamepadButton button) { return ValidPadButton(button) && State().padDown[PadIndex(button)]; }
bool Input::GetGamepadButtonUp(GamepadButton button) { return ValidPadButton(button) && State().padUp[PadIndex(button)]; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().buttonHeld[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().buttonDown[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().buttonUp[static_cast<std::size_t>(button)]; }

Vector3 Input::mousePosition() { return Vector3(State().pointer); }
int Input::touchCount() { return State().touches; }
std::uint64_t Input::frame() { return State().frame; }

void Input::NewFrame(float unscaledDeltaTime)
{
    InputState& s = State();
    ++s.frame;
    s.wentDown.reset();
    s.wentUp.reset();
    s.padDown.reset();
    s.padUp.reset();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // A negative or NaN duration fails the comparison and counts as 0, so it can't run the
    // smoothing backwards or poison the axis value.
    const float dt = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
    s.horizontal.pendingDt += dt;
    s.vertical.pendingDt += dt;
}

void Input::SetKey(KeyCode key, bool down)
{
    if (!ValidKey(key)) return;
    InputState& s = State();
    const std::size_t i = Index(key);
    if (down && !s.held[i]) {
        // Typing into a captured keyboard must not leave game keys held once capture ends.
        if (keyboardCaptured) return;
        s.held[i] = true;
        s.wentDown[i] = true;
    } else if (!down && s.held[i]) {
        // Not gated by capture. A press dropped above never set held, so its release does not get
        // here and raises no stray GetKeyUp.
        s.held[i] = false;
        s.wentUp[i] = true;
    }
}

void Input::SetGamepadButton(GamepadButton button, bool down)
{
    if (!ValidPadButton(button)) return;
    InputState& s = State();
    const std::size_t i = PadIndex(button);
    if (down && !s.padHeld[i]) {
        s.padHeld[i] = true;
        s.padDown[i] = true;
    } else if (!down && s.padHeld[i]) {
        s.padHeld[i] = false;
        s.padUp[i] = true;
    }
}

void Input::SetMouseButton(int button, bool down)
{
    if (!ValidButton(button)) return;
    InputState& s = State();
    const auto b = static_cast<std::size_t>(button);
    if (down && !s.buttonHeld[b]) {
        s.buttonHeld[b] = true;
        s.buttonDown[b] = true;
    } else if (!down && s.buttonHeld[b]) {
        s.buttonHeld[b] = false;
        s.buttonUp[b] = true;
    }
}

void Input::SetPointer(const Vector2& screenPosition, bool down)
{
    State().pointer = screenPosition;
    // Goes through the same edge detection as the mouse buttons, so calling this each frame of a
    // drag raises button 0's down flag once.
    SetMouseButton(0, down);
}

void Input::SetTouchCount(int count) { State().touches = count > 0 ? count : 0; }

void Input::SetAxisOverride(std::string_view axisName, std::optional<float> value) { Axis(axisName).override = value; }

void Input::Reset()
{
    // Also returns the frame counter to 0, so frame numbers remembered from before a reset can
    // come up again. The capture flag lives outside this state and is cleared separately.
    State() = InputState{};
    keyboardCaptured = false;
}

} // namespace Engine
