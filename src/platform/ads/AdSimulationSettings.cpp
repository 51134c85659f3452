/*
 * Converts the simulated network's settings between a struct and a comma-separated key=value line.
 * Parse starts from the defaults and overwrites one field per item; bad input ends in Refuse,
 * which throws, so a caller gets a complete result or none. OutcomeName supplies the outcome words
 * for reading as well as writing.
 */
#include "platform/ads/AdSimulationSettings.h"

#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {

using Outcome = AdSimulationSettings::Outcome;

constexpr const char* kForm = " (expected e.g. delay=1.5,fill=0.9,outcome=watch,duration=3)";

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument("ad simulation: " + why + kForm); }

float Number(std::string_view key, std::string_view value)
{
    float out = 0.0f;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, out);
    // from_chars stops at the first character it cannot use, so ptr must reach the end or "1.5s"
    // would pass as 1.5. It also accepts "inf" and "nan", which isfinite turns away.
    if (value.empty() || ec != std::errc() || ptr != end || !std::isfinite(out))
        Refuse(std::string(key) + " needs a number, got \"" + std::string(value) + "\"");
    return out;
}

Outcome OutcomeFrom(std::string_view value)
{
    // A new outcome has to be added to this list and to the switch in OutcomeName before Parse can
    // read it.
    for (Outcome o : {Outcome::Watch, Outcome::Click, Outcome::Close, Outcome::Fail})
        if (value == OutcomeName(o)) return o;
    Refuse("outcome must be watch, click, close or fail, got \"" + std::string(value) + "\"");
}

} // namespace

const char* OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Watch: return "watch";
    case Outcome::Click: return "click";
    case Outcome::Close: return "close";
    case Outcome::Fail: return "fail";
    }
    return "watch";
}

AdSimulationSettings AdSimulationSettings::Parse(std::string_view text)
{
    AdSimulationSettings s;
    // Without this, empty text would be refused below as an empty item.
    if (text.empty()) return s;
    std::set<std::string, std::less<>> seen;
    std::size_t start = 0;
    // Equality is let in so that a trailing comma yields one more, empty item and is refused:
    // "fill=1," has size 7 and start becomes 7.
    while (start <= text.size()) {
        // find gives npos for the last item, and min turns that into the text's end. In
        // "fill=1,delay=2" the first comma is at 6, so start becomes 7; the second search gives
        // 14, the size, and the loop ends.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = item.find('=');
        if (item.empty()) Refuse("empty item between commas");
        if (eq == std::string_view::npos) Refuse("\"" + std::string(item) + "\" is not key=value");
        const std::string_view key = item.substr(0, eq);
        const std::string_view value = item.substr(eq + 1);
        if (!seen.emplace(key).second) Refuse(std::string(key) + " is given twice");
        if (key == "delay") {
            s.loadDelay = Number(key, value);
            if (s.loadDelay < 0.0f) Refuse("delay must be 0 or more, got " + std::string(value));
        } else if (key == "fill") {
            s.fill = Number(key, value);
            if (s.fill < 0.0f || s.fill > 1.0f) Refuse("fill must be between 0 and 1, got " + std::string(value));
        } else if (key == "duration") {
            s.duration = Number(key, value);
            if (s.duration < 0.0f) Refuse("duration must be 0 or more, got " + std::string(value));
        } else if (key == "outcome") {
            s.outcome = OutcomeFrom(value);
        } else {
            Refuse("unknown key \"" + std::string(key) + "\"; the keys are delay, fill, outcome, duration");
        }
        if (comma == text.size()) break;
    }
    return s;
}

std::string AdSimulationSettings::ToString() const
{
    auto num = [](float v) {
        char buf[32];
        // Without a precision to_chars writes the shortest text that reads back as the same float,
        // so Parse restores the values printed here.
        const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, ec == std::errc() ? ptr : buf);
    };
    return "delay=" + num(loadDelay) + ",fill=" + num(fill) + ",outcome=" + OutcomeName(outcome) +
           ",duration=" + num(duration);
}

} // namespace Engine
