/*
 * Reads the process's resident size from the Linux status file and formats it into a one-line
 * record.
 */
#include "app/MemoryReport.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace Flotsam {

long MemoryReport::ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long kib = -1;
        // sscanf yields 1 only on the line that starts with "VmRSS:"; the blank in the format
        // matches any run of spaces or tabs before the number.
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kib) == 1) return kib;
    }
    return -1;
}

std::string MemoryReport::Line(double secondsPlayed, std::size_t objects)
{
    char text[128];
    // snprintf cuts an overlong line at 127 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "memory: %.0f s played, rss %ld KiB, %zu objects", secondsPlayed, ResidentKiB(), objects);
    return text;
}

} // namespace Flotsam
