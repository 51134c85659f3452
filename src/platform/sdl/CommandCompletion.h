#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Tab completion of command names: the typed word grows to the longest prefix that all
// matching names share; when that adds nothing and several names match, they are listed.
class CommandCompletion {
public:
    struct Result {
        // The line after completion (the input unchanged when nothing could be added).
        std::string line;
        // Every command that starts with the typed word, sorted; empty when none do.
        std::vector<std::string> candidates;
    };

    // Only the first word is completed; a line that already has an argument is left alone.
    static Result Complete(std::string_view line, const std::vector<std::string>& names);
};

} // namespace Engine
