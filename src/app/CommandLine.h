#pragma once

#include "app/AppOptions.h"

#include <string>

namespace Flotsam {

struct ParseResult {
    // -1: go on and run; otherwise exit with this status (0 after --help/--version, 2 on bad input).
    int exitCode = -1;
    AppOptions options;
};

// Parses argv with CLI11. Unknown flags and bad values print one line naming the problem and
// give exit status 2.
ParseResult ParseCommandLine(int argc, char** argv);

} // namespace Flotsam
