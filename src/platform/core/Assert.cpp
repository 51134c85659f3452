/*
 * Routes a failed assertion to one replaceable handler and then stops the program. AssertFailed
 * calls whatever Handler() holds, which is LogAndTrap until SetAssertHandler swaps it; the trap
 * itself sits in AssertFailed, not in the handler.
 */
#include "platform/core/Assert.h"

#include "platform/core/Debug.h"

#include <cstdlib>

namespace Engine {

namespace {

void LogAndTrap(const char* condition, const char* message, const char* file, int line)
{
    // The last words must be seen even where the log was told to keep stderr quiet.
    Debug::SetQuiet(false);
    Debug::LogError(AssertLine(condition, message, file, line));
}

AssertHandler& Handler()
{
    static AssertHandler handler = &LogAndTrap;
    return handler;
}

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    const AssertHandler previous = Handler();
    Handler() = handler != nullptr ? handler : &LogAndTrap;
    return previous;
}

std::string AssertLine(const char* condition, const char* message, const char* file, int line)
{
    return std::string("Assertion failed: ") + condition + " (" + file + ":" + std::to_string(line) + "): " + message;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line)
{
    Handler()(condition, message, file, line);
    // Reached only when the handler returns; one that throws leaves by its exception instead.
    __builtin_trap();
}

} // namespace Engine
