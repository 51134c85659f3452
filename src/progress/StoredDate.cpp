/*
 * Converts between time points and one fixed local-time text. Format and Parse share a pattern,
 * and Parse gives back a time only for text Format would write the same way.
 */
#include "progress/StoredDate.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace Velk::UI {

namespace {
constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S";
}

std::string StoredDate::Format(TimePoint when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out << std::put_time(&local, kPattern);
    return out.str();
}

std::optional<StoredDate::TimePoint> StoredDate::Parse(const std::string& text)
{
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, kPattern);
    if (in.fail()) return std::nullopt;
    // The reader accepts truncated and padded text; ours is exactly what Format gives back.
    std::ostringstream again;
    again << std::put_time(&local, kPattern);
    // "2026-1-5 8:15:42" can be read, but prints back as "2026-01-05 08:15:42" and is refused.
    if (again.str() != text) return std::nullopt;
    // A negative flag lets mktime decide whether daylight saving applied; the initial 0 would
    // claim standard time and shift summer times.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

int StoredDate::WholeDaysBetween(TimePoint since, TimePoint now)
{
    // 47 hours give 1, and minus 47 hours give -1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(now - since).count());
}

} // namespace Velk::UI
