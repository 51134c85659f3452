#pragma once

#include <stdexcept>
#include <string>

namespace Velk {

// A failure that game logic raises on purpose; what() is exactly the game's message
// ("No such system in ship", "Try to add unit to empty ship", ...), so callers and tests
// can match it verbatim.
class GameException : public std::runtime_error {
public:
    explicit GameException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velk
