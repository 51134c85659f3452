#pragma once

#include "platform/services/ConsoleCommand.h"
#include "platform/services/ConsoleResult.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The developer console's command table and line parser; the window that shows it is the
// front-end's. A line is a command name, optionally followed by one number:
//     call.boss
//     player.add.healty 1.5
// The number must be the whole remaining text, finite and within float range; anything else
// is refused with a one-line message (also logged) and nothing runs. Registering a name
// again replaces its entry, so scene components can register afresh after every reload.
class DevConsole {
public:
    struct CommandInfo {
        std::string name;
        std::string description;
        bool takesNumber;
        bool takesText = false;
    };

    // Longest line the console reads; longer input is refused without being parsed.
    static constexpr std::size_t MaxLineLength = 1024;

    void RegisterCommand(const std::string& name, const std::string& description, std::function<void()> handler);
    void RegisterCommand(const std::string& name, const std::string& description, std::function<void(float)> handler);
    // The handler gets the rest of the line, trimmed; an empty rest is refused.
    void RegisterCommand(const std::string& name, const std::string& description,
                         std::function<void(const std::string&)> handler);
    // Registers every command declared with a static ConsoleCommand object.
    void CollectStatic();

    bool HasCommand(std::string_view name) const;
    // Registered now, or declared as one that a scene registers when it loads.
    bool KnowsCommand(std::string_view name) const;
    // Sorted by name.
    std::vector<CommandInfo> Commands() const;

    ConsoleResult Execute(std::string_view line);

private:
    void Register(const std::string& name, const std::string& description, ConsoleHandler handler);

    std::map<std::string, ConsoleCommandDeclaration, std::less<>> commands_;
};

} // namespace Engine
