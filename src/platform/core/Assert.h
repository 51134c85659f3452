#pragma once

// FLOTSAM_ASSERT(condition, message): an invariant check that stays on in every build, release
// included (release is RelWithDebInfo, where the standard assert vanishes). When the condition is
// false the current handler runs; the default one logs "Assertion failed: ..." through Debug (to
// stderr and log.txt) and traps, so the fault stops where it happened. The message says what was
// expected and, where there is one, the deferred alternative to use instead.
//
// Tests install a handler that fails the running test instead (tests/support/TestMain.cpp). A
// handler that returns still ends in the trap: code after a broken invariant never runs.
#define FLOTSAM_ASSERT(condition, message)                                                        \
    do {                                                                                          \
        if (!(condition)) [[unlikely]]                                                            \
            ::Engine::AssertFailed(#condition, (message), __FILE__, __LINE__);                     \
    } while (false)

#include <string>

namespace Engine {

using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Installs `handler` and returns the one it replaces; null puts the default (log and trap) back.
AssertHandler SetAssertHandler(AssertHandler handler);

// "Assertion failed: <condition> (<file>:<line>): <message>", the line every handler reports.
std::string AssertLine(const char* condition, const char* message, const char* file, int line);

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

} // namespace Engine
