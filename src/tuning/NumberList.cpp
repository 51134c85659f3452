/*
 * Expands a comma-separated list of numbers and ranges in the order written. Each item is parsed,
 * then checked for direction, bounds and length before any of its numbers are added. The first bad
 * item ends the work with a message in `error` and no partial list.
 */
#include "tuning/NumberList.h"

#include <charconv>
#include <set>

namespace Flotsam {

namespace {

bool ParseOne(std::string_view text, std::uint64_t& value)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // refuses "12x".
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<std::vector<std::uint32_t>> ParseNumberList(std::string_view text, std::uint32_t min, std::uint32_t max,
                                                          std::string& error)
{
    std::vector<std::uint32_t> out;
    std::set<std::uint32_t> seen;
    if (text.empty()) {
        error = "empty list";
        return std::nullopt;
    }
    while (true) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const auto dash = item.find('-');
        // Held in 64 bits so that 4294967296 reaches the bounds check instead of wrapping, and so
        // the loop below can step past a `last` of 4294967295 and end.
        std::uint64_t first = 0, last = 0;
        const bool ok = dash == std::string_view::npos ? ParseOne(item, first) && ParseOne(item, last)
                                                       : ParseOne(item.substr(0, dash), first) && ParseOne(item.substr(dash + 1), last);
        if (!ok) {
            error = "\"" + std::string(item) + "\" is not a number or a range like 1-200";
            return std::nullopt;
        }
        if (first > last) {
            error = "range \"" + std::string(item) + "\" runs downward";
            return std::nullopt;
        }
        if (first < min || last > max) {
            error = "\"" + std::string(item) + "\" is outside " + std::to_string(min) + "-" + std::to_string(max);
            return std::nullopt;
        }
        // Can't wrap, since first <= last by now. 1-10000000 passes with a difference of
        // 9,999,999; one number more is refused.
        if (last - first >= 10'000'000) {
            error = "range \"" + std::string(item) + "\" is too long";
            return std::nullopt;
        }
        for (std::uint64_t v = first; v <= last; ++v) {
            if (!seen.insert(static_cast<std::uint32_t>(v)).second) {
                error = std::to_string(v) + " is listed twice";
                return std::nullopt;
            }
            out.push_back(static_cast<std::uint32_t>(v));
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma the text is empty, and the next pass refuses it as not a number.
        text.remove_prefix(comma + 1);
    }
    return out;
}

} // namespace Flotsam
