#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// A console command's handler takes nothing, one number, or the rest of the line as text (tools
// that name things, such as the control a test presses).
using ConsoleHandler = std::variant<std::function<void()>, std::function<void(float)>, std::function<void(const std::string&)>>;

struct ConsoleCommandDeclaration {
    std::string name;
    std::string description;
    ConsoleHandler handler;
};

// Commands declared by static code, before any console exists. The list is built during
// static initialisation, so it lives in a function-local static that is ready at first use.
class ConsoleCommandRegistry {
public:
    static void Add(ConsoleCommandDeclaration declaration);
    static const std::vector<ConsoleCommandDeclaration>& Declarations();

private:
    static std::vector<ConsoleCommandDeclaration>& List();
};

// Declares a command from game code:
//     static Engine::ConsoleCommand showMerd("show.merd", "Show test ads page", &ShowMERD::Show);
// DevConsole::CollectStatic() registers it. The declaring source file must be linked in for
// its static object to exist, which holds for any file whose classes the game uses.
class ConsoleCommand {
public:
    ConsoleCommand(std::string name, std::string description, std::function<void()> handler);
    ConsoleCommand(std::string name, std::string description, std::function<void(float)> handler);
    ConsoleCommand(std::string name, std::string description, std::function<void(const std::string&)> handler);
};

} // namespace Engine
