/*
 * Parses timed console commands from text and feeds them to a console as simulated time passes.
 * Parse checks every line before it gives a script, then sorts the entries by time; Advance relies
 * on that order and moves a cursor through them, so each entry is typed at most once. Load only
 * reads the file and hands its text to Parse.
 */
#include "platform/services/CommandScript.h"

#include "platform/core/Debug.h"
#include "platform/services/DevConsole.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

// The newline is absent because Parse has already split on it; the carriage return is here so that
// files with CRLF line ends parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reason a line is bad, or empty when it gave `entry`.
std::string ParseLine(std::string_view line, const DevConsole* console, CommandScript::Entry& entry)
{
    // Expects a trimmed line that is not empty, as Parse passes it, so the time field below has at
    // least one character.
    if (line.find('\0') != std::string_view::npos) return "contains a NUL byte";
    if (line.size() > DevConsole::MaxLineLength) return "is longer than " + std::to_string(DevConsole::MaxLineLength) + " characters";
    std::size_t split = 0;
    while (split < line.size() && !IsSpace(line[split])) ++split;
    std::string_view seconds = line.substr(0, split);
    std::string_view command = Trim(line.substr(split));

    double time = 0.0;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), time);
    // Three separate traps: text that is no number, a number with something stuck to it such as
    // "2.5s", where parsing stops at the s, and "inf" or "nan", which from_chars accepts.
    if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(time)) {
        return "expected \"SECONDS COMMAND\", but \"" + std::string(seconds.substr(0, 40)) + "\" is not a number of seconds";
    }
    if (time < 0.0) return "time " + std::string(seconds) + " is negative";
    if (command.empty()) return "no command after the time";
    std::size_t nameEnd = 0;
    while (nameEnd < command.size() && !IsSpace(command[nameEnd])) ++nameEnd;
    const std::string_view name = command.substr(0, nameEnd);
    // Only the name is checked here, not its argument. Without a console, unknown names pass and
    // are left for Execute to judge.
    if (console != nullptr && !console->KnowsCommand(name))
        return "unknown command \"" + std::string(name.substr(0, 80)) + "\"";
    entry.time = time;
    entry.command = std::string(command);
    return {};
}

} // namespace

std::optional<CommandScript> CommandScript::Load(const std::filesystem::path& path, std::string& error,
    const DevConsole* console)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read command script " + path.string();
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, path.string(), error, console);
}

std::optional<CommandScript> CommandScript::Parse(std::string_view text, const std::string& source, std::string& error,
    const DevConsole* console)
{
    CommandScript script;
    script.source_ = source;
    error.clear();
    int number = 0;
    // The last line needs no newline: for "a\nb" the positions are 0, 2 and then 4, which is past
    // the size of 3 and ends the loop. Text that ends in a newline gives one more, empty line,
    // which is skipped.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        Entry entry{0.0, {}, number};
        std::string reason = ParseLine(line, console, entry);
        if (reason.empty()) {
            script.entries_.push_back(std::move(entry));
            continue;
        }
        if (!error.empty()) error += '\n';
        error += source + ":" + std::to_string(number) + ": " + reason;
    }
    if (!error.empty()) {
        // One entry per bad line: the log keeps every entry on a line of its own.
        for (std::size_t at = 0; at < error.size();) {
            const std::size_t end = std::min(error.find('\n', at), error.size());
            Debug::LogError("Command script refused: " + error.substr(at, end - at));
            at = end + 1;
        }
        return std::nullopt;
    }
    // The sort must be stable, or commands with equal times could lose their file order.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
        [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

std::vector<ConsoleResult> CommandScript::Advance(double simulatedTime, DevConsole& console)
{
    std::vector<ConsoleResult> results;
    // A jump in time runs everything it passed: with entries at 1, 2.5 and 10, Advance(3) types
    // the first two, and a second Advance(3) types none. The cursor moves before Execute, and a
    // failed command does not hold back the ones after it.
    while (next_ < entries_.size() && entries_[next_].time <= simulatedTime) {
        const Entry& entry = entries_[next_++];
        ConsoleResult result = console.Execute(entry.command);
        if (!result) {
            result.message = source_ + ":" + std::to_string(entry.line) + ": " + result.message;
        }
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace Engine
