#pragma once

#include <exception>
#include <string>

namespace Flotsam {

// The last word on a failure that reached main. Each one becomes a single line on stderr (what
// failed, the file or flag, what to do) and an exit status a script can act on:
//   1  bad content, or the game itself failed while running
//   2  a bad flag, or a path the game cannot use (data directory, files it was told to read)
class FatalError {
public:
    static constexpr int kContent = 1;
    static constexpr int kUsage = 2;

    // Prints the line for `error` and returns the status to exit with.
    static int Report(std::exception_ptr error);
    // std::terminate handler: reports the exception in flight, if any, and exits at once.
    [[noreturn]] static void OnTerminate();
    // `text` on one line: newlines and other control characters shown as escapes.
    static std::string OneLine(const std::string& text);
};

} // namespace Flotsam
