/*
 * Keeps a table of named commands and runs typed lines against it. Registrations, whether direct
 * or gathered by CollectStatic, pass through Register, which checks the name and the handler
 * before storing them. Execute checks a line, splits it into a name and an argument, looks the
 * name up and calls the handler in whichever form its variant holds. Refusals go through Refuse,
 * which logs the message and returns it as the result.
 */
#include "platform/services/DevConsole.h"

#include "platform/core/Debug.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace Engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A short, printable echo of what was typed, so an error message stays one readable line.
std::string Shown(std::string_view text)
{
    // Counted in bytes: a 45-byte text shows its first 40 followed by "...". Bytes from 0x80 up
    // are kept as they are, so UTF-8 text is not turned into question marks.
    constexpr std::size_t limit = 40;
    std::string shown;
    for (char c : text.substr(0, limit)) {
        unsigned char byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    if (text.size() > limit) shown += "...";
    return "\"" + shown + "\"";
}

// Execute ends the name at the first whitespace, so a name containing any could be registered but
// never typed.
bool ValidName(std::string_view name)
{
    if (name.empty()) return false;
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

ConsoleResult Refuse(std::string message)
{
    Debug::LogError("Console: " + message);
    return ConsoleResult::Error(std::move(message));
}

} // namespace

void DevConsole::RegisterCommand(const std::string& name, const std::string& description, std::function<void()> handler)
{
    Register(name, description, std::move(handler));
}

void DevConsole::RegisterCommand(const std::string& name, const std::string& description, std::function<void(float)> handler)
{
    Register(name, description, std::move(handler));
}

void DevConsole::RegisterCommand(const std::string& name, const std::string& description,
                                 std::function<void(const std::string&)> handler)
{
    Register(name, description, std::move(handler));
}

void DevConsole::Register(const std::string& name, const std::string& description, ConsoleHandler handler)
{
    if (!ValidName(name)) {
        Debug::LogError("Console: cannot register command " + Shown(name)
            + ": a command name must be non-empty and contain no spaces or control characters");
        return;
    }
    // An empty std::function still makes a valid variant and would throw std::bad_function_call
    // when run, so whichever alternative is held gets tested here.
    bool empty = std::visit([](const auto& fn) { return !fn; }, handler);
    if (empty) {
        Debug::LogError("Console: cannot register command " + Shown(name) + " without a handler");
        return;
    }
    commands_.insert_or_assign(name, ConsoleCommandDeclaration{name, description, std::move(handler)});
}

// A declared command replaces an entry already registered under its name, so whichever
// registration runs last decides the handler.
void DevConsole::CollectStatic()
{
    for (const ConsoleCommandDeclaration& declared : ConsoleCommandRegistry::Declarations()) {
        Register(declared.name, declared.description, declared.handler);
    }
}

bool DevConsole::HasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

// True here does not promise that Execute will find the command: a scene's name counts even before
// the scene has registered it.
bool DevConsole::KnowsCommand(std::string_view name) const
{
    return HasCommand(name) || ConsoleCommandRegistry::IsSceneName(name);
}

std::vector<DevConsole::CommandInfo> DevConsole::Commands() const
{
    std::vector<CommandInfo> list;
    list.reserve(commands_.size());
    for (const auto& [name, command] : commands_) {
        // These flags rely on the order of the alternatives in ConsoleHandler: index 1 is reported
        // as taking a number, index 2 as taking text. Reordering the variant would still compile
        // but mislabel commands.
        list.push_back({name, command.description, command.handler.index() == 1, command.handler.index() == 2});
    }
    return list;
}

ConsoleResult DevConsole::Execute(std::string_view line)
{
    // Measured before trimming, so surrounding spaces count towards the limit.
    if (line.size() > MaxLineLength) {
        return Refuse("line of " + std::to_string(line.size()) + " characters is too long (at most "
            + std::to_string(MaxLineLength) + ")");
    }
    if (line.find('\0') != std::string_view::npos) return Refuse("line " + Shown(line) + " contains a NUL byte");
    line = Trim(line);
    if (line.empty()) return Refuse("empty line; type a command name");

    // "player.add.healty 1.5" splits at 17, giving that name and, once trimmed, the argument
    // "1.5". Without whitespace split reaches the end and the argument is empty.
    std::size_t split = 0;
    while (split < line.size() && !IsSpace(line[split])) ++split;
    std::string_view name = line.substr(0, split);
    std::string_view argument = Trim(line.substr(split));

    auto found = commands_.find(name);
    if (found == commands_.end()) return Refuse("unknown command " + Shown(name));
    // Copied, so a handler that re-registers its own command cannot pull the rug from under itself.
    const ConsoleHandler handler = found->second.handler;

    try {
        if (const auto* plain = std::get_if<std::function<void()>>(&handler)) {
            if (!argument.empty()) return Refuse(std::string(name) + " takes no argument, got " + Shown(argument));
            (*plain)();
        } else if (const auto* text = std::get_if<std::function<void(const std::string&)>>(&handler)) {
            if (argument.empty()) return Refuse(std::string(name) + " needs a name or text after it");
            (*text)(std::string(argument));
        } else {
            if (argument.empty()) return Refuse(std::string(name) + " needs a number");
            std::string_view digits = argument;
            // std::from_chars does not accept a leading plus sign, so it is dropped first: "+1.5"
            // reads as 1.5.
            if (digits.front() == '+') digits.remove_prefix(1);
            float value = 0.0f;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec == std::errc::result_out_of_range) {
                return Refuse(std::string(name) + ": " + Shown(argument) + " is out of range for a number");
            }
            // Parsing stops quietly at the first character that does not fit, so "1.5x" yields 1.5
            // with end at the "x"; comparing end with the end of the text is what refuses it.
            if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
                return Refuse(std::string(name) + " takes one number, got " + Shown(argument));
            }
            // "inf" and "nan" parse without an error, so they have to be caught here.
            if (!std::isfinite(value)) return Refuse(std::string(name) + ": " + Shown(argument) + " is not a finite number");
            std::get<std::function<void(float)>>(handler)(value);
        }
    } catch (const std::exception& error) {
        // Whatever the handler changed before throwing stays changed; only the result reports the
        // failure.
        return Refuse(std::string(name) + " failed: " + error.what());
    }
    // Reached only after the handler returns, so this entry follows anything the handler logged
    // itself.
    Debug::Log("Console: " + std::string(line));
    return ConsoleResult::Ok();
}

} // namespace Engine
