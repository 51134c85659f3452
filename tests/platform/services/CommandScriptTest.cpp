/*
 * Checks timed command scripts from text to typed commands. Parse turns lines of a time and a
 * command into entries sorted by time, or refuses the whole script with errors that name file and
 * line. Advance then hands the due entries to a DevConsole and returns their results. Passing a
 * console to Parse moves the check of command names from run time to load time.
 */
#include "platform/services/CommandScript.h"

#include "platform/core/Debug.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/services/DevConsole.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Uses EXPECT because ASSERT cannot return from a function with a result. A failed parse therefore
// comes back as an empty optional, and callers must ASSERT on it before they dereference it.
std::optional<CommandScript> ParseOk(const std::string& text)
{
    std::string error;
    auto script = CommandScript::Parse(text, "run.cmd", error);
    EXPECT_TRUE(script) << error;
    return script;
}

TEST(CommandScriptTest, ReadsTimesAndCommandsSkippingBlanksAndComments)
{
    auto script = ParseOk("# warm-up\n\n  1.5 call.boss\r\n10\tplayer.add.healty 50  \n   # indented comment\n0 call.help");
    ASSERT_TRUE(script);
    const auto& entries = script->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].command, "call.help");
    EXPECT_EQ(entries[0].line, 6);
    EXPECT_DOUBLE_EQ(entries[1].time, 1.5);
    EXPECT_EQ(entries[1].command, "call.boss");
    EXPECT_EQ(entries[2].command, "player.add.healty 50");
    EXPECT_EQ(entries[2].line, 4);
}

struct BadScript {
    std::string text;
    std::string expected;  // in the error, on the line that starts "run.cmd:<line>: "
    int line;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the script text escaped
// instead of the raw bytes of the struct.
void PrintTo(const BadScript& script, std::ostream* out) { *out << ::testing::PrintToString(script.text); }

class CommandScriptBadLineTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(CommandScriptBadLineTest, IsRefusedWithFileAndLine)
{
    LogCapture log;
    std::string error;
    auto script = CommandScript::Parse(GetParam().text, "run.cmd", error);
    EXPECT_FALSE(script);
    std::string where = "run.cmd:" + std::to_string(GetParam().line) + ": ";
    std::size_t at = error.find(where);
    ASSERT_NE(at, std::string::npos) << error;
    // Cuts the error down to the one reported line, so the expected words cannot be matched in a
    // message about another line.
    std::string reported = error.substr(at, error.find('\n', at) - at);
    EXPECT_NE(reported.find(GetParam().expected), std::string::npos) << reported;
    EXPECT_TRUE(log.Contains(LogLevel::Error, where));
}

// 1e999 overflows a double and is refused like text. The NUL case passes its length, 11, because a
// string built from the bare literal would end at the NUL and hold a good command.
INSTANTIATE_TEST_SUITE_P(Lines, CommandScriptBadLineTest,
    ::testing::Values(BadScript{"1 call.boss\ncall.boss\n", "is not a number", 2},
        BadScript{"5\n", "no command", 1}, BadScript{"-1 call.boss", "negative", 1},
        BadScript{"1s call.boss", "is not a number", 1}, BadScript{"nan call.boss", "is not a number", 1},
        BadScript{"inf call.boss", "is not a number", 1}, BadScript{"# ok\n\n1e999 call.boss", "is not a number", 3},
        BadScript{std::string("2 call\0boss", 11), "NUL", 1}));

TEST(CommandScriptTest, EveryBadLineIsListed)
{
    std::string error;
    EXPECT_FALSE(CommandScript::Parse("x a\n1 ok\ny b\n", "run.cmd", error));
    EXPECT_NE(error.find("run.cmd:1:"), std::string::npos);
    EXPECT_NE(error.find("run.cmd:3:"), std::string::npos);
    EXPECT_EQ(error.find("run.cmd:2:"), std::string::npos);
}

TEST(CommandScriptTest, AdvanceTypesEachCommandOnceWhenItsTimeComesInOrder)
{
    DevConsole console;
    std::vector<std::string> typed;
    console.RegisterCommand("a", "", [&] { typed.push_back("a"); });
    console.RegisterCommand("b", "", [&] { typed.push_back("b"); });
    // The cast to int makes the record "n7" instead of "n7.000000".
    console.RegisterCommand("n", "", [&](float v) { typed.push_back("n" + std::to_string(static_cast<int>(v))); });
    // The two entries at time 2 must keep their order in the file, b before n, when the script is
    // sorted.
    auto script = ParseOk("2 b\n1 a\n2 n 7\n3.5 a\n");
    ASSERT_TRUE(script);

    EXPECT_TRUE(script->Advance(0.99, console).empty());
    // An entry is due when the time equals its own, not only once it has passed.
    EXPECT_EQ(script->Advance(1.0, console).size(), 1u);
    EXPECT_EQ(typed, (std::vector<std::string>{"a"}));
    EXPECT_EQ(script->Advance(3.0, console).size(), 2u);
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "b", "n7"}));
    // The same time again types nothing, since entries already typed are not due twice.
    EXPECT_TRUE(script->Advance(3.0, console).empty());
    EXPECT_FALSE(script->Finished());
    script->Advance(100.0, console);
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "b", "n7", "a"}));
    EXPECT_TRUE(script->Finished());
}

TEST(CommandScriptTest, CommandFailingAtRunTimeNamesItsLine)
{
    DevConsole console;
    // No console is given to Parse, so the unknown name is accepted here and fails only when
    // Advance types it.
    auto script = ParseOk("# header\n1 call.nothing\n");
    ASSERT_TRUE(script);
    auto results = script->Advance(1.0, console);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    // rfind from position 0 tests for a prefix: the message has to begin with the file and line.
    EXPECT_EQ(results[0].message.rfind("run.cmd:2: ", 0), 0u) << results[0].message;
}

TEST(CommandScriptTest, WithAConsoleEveryUnknownCommandNameIsRefusedAtLoadWithItsLine)
{
    // A name registered now, and one a scene registers once it is up, both check; a typo
    // is found before the run starts instead of when its time comes an hour in.
    static const SceneConsoleCommand later("test.scene.command");
    DevConsole console;
    console.RegisterCommand("now", "", [] {});
    std::string error;
    // Only "now" is registered with this console; the scene command passes because it is declared,
    // without being registered here.
    EXPECT_TRUE(CommandScript::Parse("1 now\n2 test.scene.command 5\n", "run.cmd", error, &console)) << error;

    EXPECT_FALSE(CommandScript::Parse("1 now\n# fine\n3 nwo\n4 now\n5 test.scene.comand 1\n", "run.cmd", error, &console));
    EXPECT_NE(error.find("run.cmd:3: unknown command \"nwo\""), std::string::npos) << error;
    EXPECT_NE(error.find("run.cmd:5: unknown command \"test.scene.comand\""), std::string::npos) << error;
    EXPECT_EQ(error.find("run.cmd:1:"), std::string::npos) << error;
    EXPECT_EQ(error.find("run.cmd:4:"), std::string::npos) << error;
}

TEST(CommandScriptTest, LoadReadsAFileAndNamesAMissingOne)
{
    Testing::TempDirectory dir;
    Testing::WriteFile(dir / "ok.cmd", "0.5 call.boss\n");
    std::string error;
    auto script = CommandScript::Load(dir / "ok.cmd", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Entries().size(), 1u);

    EXPECT_FALSE(CommandScript::Load(dir / "missing.cmd", error));
    EXPECT_NE(error.find((dir / "missing.cmd").string()), std::string::npos);
}

} // namespace
} // namespace Engine
