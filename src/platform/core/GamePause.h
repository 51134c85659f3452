#pragma once

#include "platform/events/Event.h"

#include <cstdint>

namespace Engine {

// Why the game holds still, besides an advertisement on screen. Each reason is set and cleared
// by whoever owns it, so a pause menu closed while the window is still unfocused keeps the game
// held, and the other way round.
enum class PauseReason : std::uint8_t {
    // The player opened the pause menu (the game's settings panel).
    Menu = 1,
    // The window lost the keyboard focus (a front-end setting, on by default).
    FocusLost = 2,
};

// While any reason is set the engine loop does not step the game: no fixed steps, no Update, no
// routines, no clock. Only PausedUpdate runs, so that the screens shown over the pause still
// take keys, and pending scene loads still apply.
class GamePause {
public:
    GamePause() = delete;

    static bool IsPaused() { return reasons_ != 0; }
    static bool Has(PauseReason reason) { return (reasons_ & static_cast<std::uint8_t>(reason)) != 0; }
    static void Set(PauseReason reason, bool on);

    // A front-end asks the game to show its pause menu (the window lost focus): the game's UI
    // listens, bound to its own object, and opens the menu, which sets PauseReason::Menu.
    inline static Event<> onMenuRequested;
    static void RequestMenu() { onMenuRequested.Invoke(); }

    // No reason set and no listener (a new run, a test).
    static void Reset();

private:
    inline static std::uint8_t reasons_ = 0;
};

} // namespace Engine
