/*
 * Formats a time point as text, in UTC with milliseconds or in local time to the second.
 */
#include "platform/services/Timestamp.h"

#include <cstdio>
#include <ctime>

namespace Engine {

std::string Timestamp::IsoUtc(Clock::time_point moment)
{
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    int rest = static_cast<int>(millis % 1000);
    // Division rounds towards zero, so moments before 1970 leave a negative rest. For -1 ms,
    // seconds 0 and rest -1 become -1 and 999, which prints as 23:59:59.999.
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
        parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, rest);
    return text;
}

std::string Timestamp::FileStamp(Clock::time_point moment)
{
    std::time_t seconds = Clock::to_time_t(moment);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string Timestamp::Local(const char* pattern, Clock::time_point moment)
{
    std::time_t seconds = Clock::to_time_t(moment);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, pattern, &parts);
    // strftime returns 0 when the text does not fit, so the result is then empty and the buffer's
    // unspecified contents are not read.
    return std::string(text, n);
}

} // namespace Engine
