#pragma once

#include <functional>
#include <string>
#include <string_view>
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

    // Names that scene components register once their scene is up (SceneConsoleCommand).
    static void AddSceneName(std::string name);
    static bool IsSceneName(std::string_view name);

private:
    static std::vector<ConsoleCommandDeclaration>& List();
    static std::vector<std::string>& SceneNames();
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

// Names a command that a scene component registers when its scene loads (the handler needs the
// component), so that a command script can be checked against every name before any scene is up:
//     const Engine::SceneConsoleCommand callBoss("call.boss");
//     console.RegisterCommand(callBoss.name, ...);
class SceneConsoleCommand {
public:
    explicit SceneConsoleCommand(std::string commandName);
    const std::string name;
};

} // namespace Engine
