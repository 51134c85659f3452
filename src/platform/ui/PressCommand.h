#pragma once

#include <string>

namespace Engine {

// "ui.press PATH": clicks the button (or flips the toggle) of the active object named by PATH, as a player's click
// would, so that scripts, tests and the autoplay bot operate screens through their controls
// instead of reaching into components. PATH is an object name, or the last names of its
// hierarchy separated by '/' ("ScoreMenu/NextButton") when a name alone is ambiguous.
class PressCommand {
public:
    PressCommand() = delete;
    // Throws with the reason (no such object, several, no button, not interactable).
    static void Press(const std::string& path);
    // Whether Press would succeed now; never throws.
    static bool CanPress(const std::string& path);
};

} // namespace Engine
