#pragma once

#include "platform/services/ConsoleResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DevConsole;

// Console commands typed at set moments of a run (`--commands FILE`), for scripted and
// reproducible sessions. One command per line:
//     # comment
//     2.5 call.boss
//     10  player.add.healty 50
// The leading number is seconds of simulated time since the script started. Blank lines and
// lines starting with # are skipped. A bad line is reported as file:line and the whole
// script is refused, so a typo never turns into a half-run script. Commands run in time
// order; lines with the same time run in file order.
class CommandScript {
public:
    struct Entry {
        double time;
        std::string command;
        int line;
    };

    // Reads and checks a script file; on failure `error` lists every bad line (one per line).
    // With a console, a command name it does not know (DevConsole::KnowsCommand) is a bad line
    // too, found now rather than when its time comes.
    static std::optional<CommandScript> Load(const std::filesystem::path& path, std::string& error,
        const DevConsole* console = nullptr);
    // The same from text; `source` names it in messages.
    static std::optional<CommandScript> Parse(std::string_view text, const std::string& source, std::string& error,
        const DevConsole* console = nullptr);

    // Types, in order, every command whose time is at or before `simulatedTime` and has not
    // run yet. Returns the result of each one typed now.
    std::vector<ConsoleResult> Advance(double simulatedTime, DevConsole& console);

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Finished() const { return next_ == entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
    std::string source_;
};

} // namespace Engine
