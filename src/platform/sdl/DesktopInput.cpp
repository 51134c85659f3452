/*
 * Turns SDL events into the engine's input state. Handle routes each event: keys and buttons to
 * Input, presses on widgets to EventSystem, and other left presses to the on-screen stick. Apply
 * then steers that stick from a gamepad or the keyboard, so all devices move the game through one
 * control. The pointer's route is chosen at the press and kept until release, and gamepads are
 * tracked by SDL instance id so that several can be held at once.
 */
#include "platform/sdl/DesktopInput.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/sdl/KeyMap.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

namespace {
// Thumbsticks rest a little off centre; below this they read as released.
constexpr float kGamepadDeadZone = 0.2f;

// Lets a gamepad work wherever the game reads keys. X, Y and the shoulder buttons give None here
// and reach the game only as gamepad buttons.
KeyCode ButtonKey(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Tab;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}

std::optional<GamepadButton> PadButton(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;
    }
}

// The raw range is uneven: -32768 / 32767 falls just below -1, so the result is clamped.
float StickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }
} // namespace

DesktopInput::DesktopInput(const std::filesystem::path& configDir)
{
    const std::filesystem::path mappings = configDir.empty() ? std::filesystem::path() : configDir / kMappingsFile;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (!mappings.empty() && std::filesystem::exists(mappings, ec)) {
        const int added = SDL_GameControllerAddMappingsFromFile(mappings.c_str());
        if (added < 0)
            Debug::LogWarning("Gamepad mappings in " + mappings.string() + " not read: " + SDL_GetError());
        else
            Debug::Log("Gamepad mappings: " + std::to_string(added) + " from " + mappings.string());
    }
    // This scan must come after the mappings are loaded, since SDL accepts a joystick as a game
    // controller only when it has a mapping for it.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
}

DesktopInput::~DesktopInput()
{
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

void DesktopInput::OpenGamepad(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as pads come and go, while the instance id lasts for the whole
    // connection, so the id is the key.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The start-up scan and the added event both report a pad that was there at start.
    if (auto it = pads_.find(id); it != pads_.end() && it->second.controller) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("Cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Debug::Log(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void DesktopInput::PadButtonChanged(std::int32_t id, std::uint8_t button, bool down)
{
    // An event for an unknown id creates an entry without a controller, which is why other methods
    // test the pointer before using it.
    Pad& pad = pads_[id];
    if (button < pad.held.size()) pad.held.set(button, down);
    auto anyHolds = [&](std::uint8_t b) {
        return std::any_of(pads_.begin(), pads_.end(), [&](const auto& entry) { return b < entry.second.held.size() && entry.second.held.test(b); });
    };
    // A button counts as held while at least one pad holds it. If two pads press A and one lets
    // go, the game still sees it down; only the second release lifts it.
    const bool held = anyHolds(button);
    // Like keys, presses wait while the console has the keyboard; releases always pass.
    if (held && keyboardCaptured_) return;
    if (const auto mapped = ::Engine::PadButton(button)) Input::SetGamepadButton(*mapped, held);
    if (const KeyCode key = ButtonKey(button); key != KeyCode::None) Input::SetKey(key, held);
}

Vector2 DesktopInput::gamepadStick() const
{
    // Sticks are compared, not added, so two pads cannot push beyond the range of one. Squared
    // lengths give the same order without a square root.
    Vector2 strongest;
    for (const auto& [id, pad] : pads_)
        if (pad.stick.sqrMagnitude() > strongest.sqrMagnitude()) strongest = pad.stick;
    return strongest;
}

int DesktopInput::openGamepads() const
{
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const auto& entry) { return entry.second.controller != nullptr; }));
}

void DesktopInput::SetKeyboardCaptured(bool captured)
{
    // Keys already down are not released here; their later key-up events still pass through
    // Handle.
    keyboardCaptured_ = captured;
    Input::keyboardCaptured = captured;
}

Vector2 DesktopInput::ToScreen(int x, int y) const
{
    // SDL counts window units from the top, the engine pixels from the bottom. With a scale of 2
    // and a drawable height of 1440, the point (100, 50) becomes (200, 1340).
    return {static_cast<float>(x) * pixelScale_, static_cast<float>(drawableHeight_) - static_cast<float>(y) * pixelScale_};
}

void DesktopInput::PointerDown(Vector2 p)
{
    Input::SetPointer(p, true);
    // The answer is stored for the whole press, so a drag that starts on a widget keeps reporting
    // to it after leaving it, and never steers.
    pointerOnUi_ = EventSystem::IsPointerOverUI(p);
    if (pointerOnUi_) {
        EventSystem::PointerDown(p);
        return;
    }
    // Presses on open water blur any focused text field, as a tap elsewhere does on a phone.
    if (EventSystem::focusedInput()) EventSystem::PointerDown(p);
    // The stick is the one FindStick last found; with none, the press reaches Input but starts no
    // drag.
    if (OnScreenStick* s = stick_.get()) {
        s->PointerDown(p);
        dragging_ = true;
    }
}

void DesktopInput::PointerMove(Vector2 p)
{
    // Passing the current button state back in makes a move update the position alone.
    Input::SetPointer(p, Input::GetMouseButton(0));
    if (pointerOnUi_) EventSystem::PointerMove(p);
    if (dragging_)
        if (OnScreenStick* s = stick_.get()) s->PointerMove(p);
}

void DesktopInput::PointerUp(Vector2 p)
{
    Input::SetPointer(p, false);
    if (pointerOnUi_) EventSystem::PointerUp(p);
    pointerOnUi_ = false;
    // The stick may have gone during the drag, so it is looked up again, and dragging_ is cleared
    // either way; left set, it would block steering in Apply.
    if (dragging_)
        if (OnScreenStick* s = stick_.get()) s->PointerUp();
    dragging_ = false;
}

void DesktopInput::Handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Auto-repeat is dropped, so a held key counts as one press.
        if (down && e.key.repeat) break;
        const KeyCode key = KeyMap::FromScancode(e.key.keysym.scancode);
        if (key == KeyCode::None) break;
        // The console reads its own keys through ImGui; the game only ever sees releases then.
        if (down && keyboardCaptured_ && !EventSystem::focusedInput()) break;
        // While a text field has the focus, presses go to it and stay hidden from the game.
        // Releases fall through to Input, so a key held since before the focus does not stick.
        if (EventSystem::focusedInput() && down) {
            if (key == KeyCode::Backspace) EventSystem::Backspace();
            if (key == KeyCode::Return || key == KeyCode::KeypadEnter) EventSystem::Return();
            break;
        }
        Input::SetKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        if (EventSystem::focusedInput() && !pointerCaptured_) EventSystem::TypeText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            // Only the press is held back while the pointer is captured; the release below is
            // still delivered, which ends a drag begun before the capture.
            if (pointerCaptured_) break;
            PointerDown(ToScreen(e.button.x, e.button.y));
        } else {
            // Right is button 1; the middle and any extra buttons share number 2.
            Input::SetMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, true);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) PointerUp(ToScreen(e.button.x, e.button.y));
        else Input::SetMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, false);
        break;
    case SDL_MOUSEMOTION: PointerMove(ToScreen(e.motion.x, e.motion.y)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
        // Only the number of fingers SDL reports as down is passed on here, not their positions.
        int n = SDL_GetNumTouchFingers(e.tfinger.touchId);
        Input::SetTouchCount(std::max(0, n));
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here, an instance id in every other pad event.
        OpenGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            // An unplugged pad sends no releases; nothing it alone held may stay down.
            const std::bitset<32> held = it->second.held;
            // The loop reads a copy because PadButtonChanged clears bits in the pad's own set. The
            // entry must be erased after it, as that method would otherwise create it anew through
            // pads_[id].
            for (std::uint8_t b = 0; b < held.size(); ++b)
                if (held.test(b)) PadButtonChanged(e.cdevice.which, b, false);
            if (it->second.controller) {
                SDL_GameControllerClose(it->second.controller);
                Debug::Log("Gamepad disconnected");
            }
            pads_.erase(it);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        Pad& pad = pads_[e.caxis.which];
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = StickAxis(e.caxis.value);
        // Stick up is negative in SDL and forward in the game.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = -StickAxis(e.caxis.value);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        PadButtonChanged(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default: break;
    }
}

OnScreenStick* DesktopInput::FindStick(Scene& scene)
{
    // The last stick is reused while it stays active and enabled, which saves a walk through the
    // scene; otherwise the first usable one in scene order is taken.
    if (OnScreenStick* s = stick_.get(); s && s->isActiveAndEnabled()) return s;
    stick_ = nullptr;
    for (const auto& go : scene.objects())
        if (go->activeInHierarchy())
            if (auto* s = go->GetComponent<OnScreenStick>(); s && s->isActiveAndEnabled()) {
                stick_ = s;
                break;
            }
    return stick_.get();
}

void DesktopInput::Apply(Scene& scene)
{
    OnScreenStick* stick = FindStick(scene);
    if (!stick) return;
    // The window routes the pointer itself, so presses on buttons never steer.
    stick->followPointer = false;

    Vector2 steer;
    // A gamepad beyond the dead zone wins over the keys. A stick at (0.1, 0.1) has length 0.14 and
    // counts as at rest, so the keyboard axes are read instead, unless the console has captured
    // them.
    if (const Vector2 pad = gamepadStick(); pad.magnitude() > kGamepadDeadZone) {
        steer = pad;
    } else if (!keyboardCaptured_) {
        steer = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    }
    // A pointer drag takes precedence over both sources.
    if (steer.sqrMagnitude() > 0.0f && !dragging_) {
        stick->SetDirection(steer);
        injecting_ = true;
    } else if (injecting_) {
        // Cleared once, when steering set here stops; without the flag, an idle pad and keyboard
        // would clear the stick on each call.
        stick->ClearDirection();
        injecting_ = false;
    }
}

bool DesktopInput::Rumble(float strength, float seconds)
{
    // Strength 0.5 becomes 32767 of 65535 and drives both motors alike; 0.25 seconds becomes 250
    // ms, and negative times count as zero.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    bool played = false;
    for (auto& [id, pad] : pads_)
        if (pad.controller && SDL_GameControllerRumble(pad.controller, level, level, ms) == 0) played = true;
    // True when at least one pad accepted the effect; pads without rumble support do not spoil the
    // result.
    return played;
}

} // namespace Engine
