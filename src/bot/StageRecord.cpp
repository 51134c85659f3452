/*
 * Writes a stage result as one line of text and reads it back. Line and Parse share the prefix,
 * the field order and the words between the fields, so a change to one format string needs the
 * same change in the other.
 */
#include "bot/StageRecord.h"

#include <cstdio>

namespace Flotsam {

std::string StageRecord::Line() const
{
    char line[160];
    std::snprintf(line, sizeof line, "%.*slevel %d stage %d %s time %.2f rafts %d crew %d money %d upgrades %d",
                  static_cast<int>(kPrefix.size()), kPrefix.data(), level, stage, won ? "win" : "loss",
                  static_cast<double>(seconds), rafts, crew, money, upgrades);
    return line;
}

std::optional<StageRecord> StageRecord::Parse(std::string_view line)
{
    const auto at = line.find(kPrefix);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string rest(line.substr(at + kPrefix.size()));
    StageRecord r;
    char result[8] = {};
    int consumed = 0;
    // %7s leaves room for the terminator in the 8-byte buffer, and %n is not counted in the
    // result, hence 8 fields.
    const int n = std::sscanf(rest.c_str(), "level %d stage %d %7s time %f rafts %d crew %d money %d upgrades %d%n", &r.level,
                              &r.stage, result, &r.seconds, &r.rafts, &r.crew, &r.money, &r.upgrades, &consumed);
    // Text left after the last number, even a line break, makes the whole line refused.
    if (n != 8 || static_cast<std::size_t>(consumed) != rest.size()) return std::nullopt;
    const std::string_view outcome(result);
    if (outcome != "win" && outcome != "loss") return std::nullopt;
    r.won = outcome == "win";
    // Written as a negated comparison so that a NaN time is refused too.
    if (r.level < 1 || r.stage < 1 || r.stage > 5 || !(r.seconds >= 0.0f)) return std::nullopt;
    return r;
}

} // namespace Flotsam
