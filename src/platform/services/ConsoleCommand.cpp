#include "platform/services/ConsoleCommand.h"

namespace Engine {

std::vector<ConsoleCommandDeclaration>& ConsoleCommandRegistry::List()
{
    static std::vector<ConsoleCommandDeclaration> list;
    return list;
}

void ConsoleCommandRegistry::Add(ConsoleCommandDeclaration declaration) { List().push_back(std::move(declaration)); }

const std::vector<ConsoleCommandDeclaration>& ConsoleCommandRegistry::Declarations() { return List(); }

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
