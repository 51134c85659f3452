/*
 * Filters the names by the typed prefix, then cuts the first match down to what it shares with the
 * others. Leading spaces are kept, and a blank line or one with a space after the word comes back
 * with no candidates.
 */
#include "platform/sdl/CommandCompletion.h"

#include <algorithm>

namespace Engine {

CommandCompletion::Result CommandCompletion::Complete(std::string_view line, const std::vector<std::string>& names)
{
    Result result{std::string(line), {}};
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return result;
    const std::string_view word = line.substr(start);
    if (word.find(' ') != std::string_view::npos) return result;

    for (const std::string& n : names)
        if (n.size() >= word.size() && std::string_view(n).substr(0, word.size()) == word) result.candidates.push_back(n);
    std::sort(result.candidates.begin(), result.candidates.end());
    if (result.candidates.empty()) return result;

    // Each candidate can only shorten the prefix: "sell" and "set" leave "se". It never gets
    // shorter than the typed word, since all candidates start with it.
    std::string common = result.candidates.front();
    for (const std::string& c : result.candidates) {
        std::size_t i = 0;
        while (i < common.size() && i < c.size() && common[i] == c[i]) ++i;
        common.resize(i);
    }
    // A single match is finished off with a space, ready for its number.
    if (result.candidates.size() == 1) common += ' ';
    result.line = std::string(line.substr(0, start)) + common;
    return result;
}

} // namespace Engine
