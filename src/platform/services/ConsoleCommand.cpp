/*
 * Collects console commands and scene command names from the constructors of static objects into
 * two process-wide lists. Both lists are function-local statics, so a constructor in any source
 * file can add to them whatever the order of static initialisation. Nothing is removed, and
 * duplicates are kept.
 */
#include "platform/services/ConsoleCommand.h"

#include <algorithm>

namespace Engine {

std::vector<ConsoleCommandDeclaration>& ConsoleCommandRegistry::List()
{
    static std::vector<ConsoleCommandDeclaration> list;
    return list;
}

void ConsoleCommandRegistry::Add(ConsoleCommandDeclaration declaration) { List().push_back(std::move(declaration)); }

// This is the live list: a later Add may reallocate it and invalidate iterators and element
// references.
const std::vector<ConsoleCommandDeclaration>& ConsoleCommandRegistry::Declarations() { return List(); }

std::vector<std::string>& ConsoleCommandRegistry::SceneNames()
{
    static std::vector<std::string> names;
    return names;
}

void ConsoleCommandRegistry::AddSceneName(std::string name) { SceneNames().push_back(std::move(name)); }

bool ConsoleCommandRegistry::IsSceneName(std::string_view name)
{
    const auto& names = SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

SceneConsoleCommand::SceneConsoleCommand(std::string commandName) : name(std::move(commandName))
{
    // The member is passed because commandName has already been moved from; the registry gets its
    // own copy.
    ConsoleCommandRegistry::AddSceneName(name);
}

// The parameters of the callable pick the constructor, and that fixes which alternative of
// ConsoleHandler is stored. The object itself keeps nothing.
ConsoleCommand::ConsoleCommand(std::string name, std::string description, std::function<void()> handler)
{
    ConsoleCommandRegistry::Add({std::move(name), std::move(description), std::move(handler)});
}

ConsoleCommand::ConsoleCommand(std::string name, std::string description, std::function<void(float)> handler)
{
    ConsoleCommandRegistry::Add({std::move(name), std::move(description), std::move(handler)});
}

ConsoleCommand::ConsoleCommand(std::string name, std::string description, std::function<void(const std::string&)> handler)
{
    ConsoleCommandRegistry::Add({std::move(name), std::move(description), std::move(handler)});
}

} // namespace Engine
