#pragma once

#include "platform/core/Ref.h"
#include "platform/input/OnScreenStick.h"
#include "platform/math/Vector2.h"

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class Scene;

// Turns SDL's device events into the engine's input state, the UI's pointer events and the
// on-screen stick:
// - keys go to Input (while the console or a text field has the keyboard, presses are held
//   back but releases still pass, so no key stays stuck down for the game);
// - the primary pointer (mouse, or touch through SDL's touch-to-mouse events) goes to Input and
//   to the UI's EventSystem; a press that lands on no widget plants the on-screen stick there and
//   dragging steers it;
// - the keyboard axes and the gamepad's left stick steer through the same stick, so every
//   steering source reaches the game the way a thumb would; gamepad buttons reach Input as
//   gamepad buttons and also press the keys mapped to them (A is Space, B and Start are Escape,
//   the pad is the arrows, ...);
// - every gamepad plugged in, at start or later, plays: a button is down while any pad holds
//   it, the stick deflected furthest steers, and a pad pulled out releases what it held.
class DesktopInput {
public:
    static constexpr const char* kMappingsFile = "gamecontrollerdb.txt";

    // Reads extra gamepad mappings from `configDir`/gamecontrollerdb.txt when there is one
    // (the community's SDL mapping format), then opens every pad already plugged in.
    explicit DesktopInput(const std::filesystem::path& configDir = {});
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Window points to drawable pixels, and the drawable height to flip y (origin bottom-left).
    void SetSurface(float pixelScale, int drawableHeight)
    {
        pixelScale_ = pixelScale;
        drawableHeight_ = drawableHeight;
    }
    // Whether the keyboard belongs to a text field or the console this frame.
    void SetKeyboardCaptured(bool captured);
    // Whether the pointer is over a console window (presses then reach neither UI nor stick).
    void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }

    void Handle(const SDL_Event& event);
    // After the frame's events: feeds the keyboard/gamepad direction to the scene's sticks.
    void Apply(Scene& scene);

    // The stick a drag is steering right now, if any (for drawing).
    const OnScreenStick* activeStick() const { return dragging_ ? stick_.get() : nullptr; }
    // Left-stick deflection of the pad pushed furthest, zero without one.
    Vector2 gamepadStick() const;
    // How many gamepads are open.
    int openGamepads() const;
    // Plays a rumble on every open gamepad; returns whether any played it.
    bool Rumble(float strength, float seconds);

private:
    Vector2 ToScreen(int x, int y) const;
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    OnScreenStick* FindStick(Scene& scene);

    float pixelScale_ = 1.0f;
    int drawableHeight_ = 0;
    bool keyboardCaptured_ = false;
    bool pointerCaptured_ = false;
    bool dragging_ = false;
    bool pointerOnUi_ = false;
    bool injecting_ = false;
    Ref<OnScreenStick> stick_;
    void OpenGamepad(int deviceIndex);
    void PadButtonChanged(std::int32_t pad, std::uint8_t button, bool down);

    struct Pad {
        _SDL_GameController* controller = nullptr;
        Vector2 stick;
        std::bitset<32> held;
    };
    // By joystick instance id; events from a pad not opened here (tests) still get an entry.
    std::map<std::int32_t, Pad> pads_;
};

} // namespace Engine
