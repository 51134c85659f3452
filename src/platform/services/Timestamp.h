#pragma once

#include <chrono>
#include <string>

namespace Engine {

// Text forms of a moment, for log records and file names.
class Timestamp {
public:
    using Clock = std::chrono::system_clock;

    // ISO-8601 in UTC with milliseconds: "2026-12-23T06:30:00.125Z".
    static std::string IsoUtc(Clock::time_point moment = Clock::now());

    // Local time "20261223-063000": sorts by time and is safe in any file name. Local, because
    // the people who look at these names (screenshots, moved-aside stores) think in local time.
    static std::string FileStamp(Clock::time_point moment = Clock::now());

    // Local time in a strftime pattern ("%Y-%m-%d_%H-%M-%S" gives "2026-12-23_06-30-00").
    static std::string Local(const char* pattern, Clock::time_point moment = Clock::now());
};

} // namespace Engine
