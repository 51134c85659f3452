#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Velk::UI {

// The text form of a stored local date and time ("LastOpen"). The form is fixed rather than
// taken from the device's culture, so a player who changes the phone's language or region can
// still read back what an earlier launch wrote.
class StoredDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    StoredDate() = delete;

    // Local time, to the second: "2026-12-23 08:15:42".
    static std::string Format(TimePoint when);
    // Nothing for text that this program did not write (empty, damaged, another format).
    static std::optional<TimePoint> Parse(const std::string& text);
    // Whole days from `since` to `now`, truncated towards zero.
    static int WholeDaysBetween(TimePoint since, TimePoint now);
};

} // namespace Velk::UI
