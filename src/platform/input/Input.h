#pragma once

#include "platform/input/GamepadButton.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Keyboard, pointer and axis state for the frame, written by whoever owns the devices (the window's
// event pump, the headless bot, tests) and read by game code.
//
// Frame contract: the runner calls Input::NewFrame(dt) with the frame's real duration, then feeds
// this frame's device events through the setters, then steps the engine loop. NewFrame ends the
// previous frame's "went down / went up" flags; a setter raises them at once, so a press injected
// just before a frame is seen by GetKeyDown for exactly that frame.
//
// Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W):
// GetAxisRaw is -1, 0 or 1 from the keys held right now. GetAxis follows it with the usual
// keyboard-axis feel: it moves toward the raw value at kAxisSensitivity units per second, falls back
// toward 0 at kAxisGravity when no key is held, and jumps to 0 first when the direction reverses.
// The smoothing is advanced when an axis is read, by all the frame time that passed since its last
// read, so a read always reflects the keys as they are now (no frame of lag behind GetAxisRaw).
class Input {
public:
    Input() = delete;

    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    // A text field or the developer console owns the keyboard while this is set: axes read 0 and
    // keys read up (held, down and the axes), but releases still reach GetKeyUp so that a key held
    // when capture began does not stay stuck for the game.
    inline static bool keyboardCaptured = false;

    // Unknown axis names throw std::invalid_argument naming the axes that exist.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // The gamepad's buttons, with the same held / went down / went up contract as keys. They are
    // not keyboard input, so keyboard capture does not hide them; the front-end decides whether
    // presses reach the game while its console is open.
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);

    // Button 0 is the primary pointer (left mouse button or the first touch); 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin at the bottom-left of the screen, z = 0.
    static Vector3 mousePosition();
    static int touchCount();
    // Counts NewFrame calls: tells input frames apart where the game's frame count stands still
    // (a paused game still takes keys in its menus).
    static std::uint64_t frame();

    // --- Injection (front-ends, the bot, tests) ---
    static void NewFrame(float unscaledDeltaTime);
    static void SetKey(KeyCode key, bool down);
    static void SetGamepadButton(GamepadButton button, bool down);
    // Moves the primary pointer and sets button 0.
    static void SetPointer(const Vector2& screenPosition, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetTouchCount(int count);
    // Replaces an axis's raw value (clamped to [-1, 1]) until cleared with nullopt. The bot steers
    // through this; it is not keyboard input, so keyboard capture does not silence it.
    static void SetAxisOverride(std::string_view axisName, std::optional<float> value);
    // Everything released and cleared, overrides and capture included (a new run, a test).
    static void Reset();
};

} // namespace Engine
