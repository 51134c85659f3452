#pragma once

#include <cstddef>
#include <string>

namespace Flotsam {

// The process's resident memory, for the soak's record of memory over simulated time.
class MemoryReport {
public:
    // Resident set size in KiB (from /proc/self/status), or -1 where it cannot be read.
    static long ResidentKiB();
    // "memory: 3600 s played, rss 123456 KiB, 2345 objects": one line a script can read.
    static std::string Line(double secondsPlayed, std::size_t objects);
};

} // namespace Flotsam
