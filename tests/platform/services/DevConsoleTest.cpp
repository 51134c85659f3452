/*
 * Checks how the console registers commands and runs typed lines. A handler takes either nothing
 * or one float, and Execute parses the line to match, calls the handler and returns a result that
 * converts to false on failure. Bad lines and throwing handlers must end in a message, not in an
 * exception or a changed state. The fixture registers one command of each shape and records their
 * calls.
 */
#include "platform/services/DevConsole.h"

#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Engine {
namespace {

class DevConsoleTest : public ::testing::Test {
protected:
    DevConsole console;
    int bossCalls = 0;
    // Empty until the handler runs, which tells "not called" apart from "called with 0".
    std::optional<float> added;

    void SetUp() override
    {
        console.RegisterCommand("call.boss", "Call boss", [this] { ++bossCalls; });
        console.RegisterCommand("player.add.healty", "", [this](float value) { added = value; });
    }
};

TEST_F(DevConsoleTest, CommandsAreListedByNameWithTheirShape)
{
    // Registered last but sorts first, so the list cannot be in order of registration.
    console.RegisterCommand("a.first", "First", [] {});
    auto commands = console.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].name, "a.first");
    EXPECT_EQ(commands[1].name, "call.boss");
    EXPECT_EQ(commands[1].description, "Call boss");
    EXPECT_FALSE(commands[1].takesNumber);
    EXPECT_EQ(commands[2].name, "player.add.healty");
    // The flag follows from the signature of the handler; nothing in the registration states it
    // separately.
    EXPECT_TRUE(commands[2].takesNumber);
}

struct GoodLine {
    const char* line;
    float expected;
};

// Joins the fixture with a parameter, so the same commands are registered afresh for each line.
class DevConsoleGoodNumberTest : public DevConsoleTest, public ::testing::WithParamInterface<GoodLine> {};

TEST_P(DevConsoleGoodNumberTest, RunsTheHandlerWithTheNumber)
{
    ConsoleResult result = console.Execute(GetParam().line);
    ASSERT_TRUE(result) << result.message;
    ASSERT_TRUE(added.has_value());
    EXPECT_FLOAT_EQ(*added, GetParam().expected);
}

// Signs, exponents, a missing leading zero and surrounding whitespace are accepted. 3.4e38 lies
// just below the largest float, about 3.4028e38, and must not be taken for an overflow.
INSTANTIATE_TEST_SUITE_P(Lines, DevConsoleGoodNumberTest,
    ::testing::Values(GoodLine{"player.add.healty 1.5", 1.5f}, GoodLine{"  player.add.healty\t-2  \n", -2.0f},
        GoodLine{"player.add.healty +50", 50.0f}, GoodLine{"player.add.healty 1e3", 1000.0f},
        GoodLine{"player.add.healty .25", 0.25f}, GoodLine{"player.add.healty 3.4e38", 3.4e38f}));

TEST_F(DevConsoleTest, CommandWithoutArgumentRunsOnce)
{
    ASSERT_TRUE(console.Execute("call.boss"));
    ASSERT_TRUE(console.Execute(" call.boss \r\n"));
    EXPECT_EQ(bossCalls, 2);
}

class DevConsoleBadLineTest : public DevConsoleTest, public ::testing::WithParamInterface<std::string> {};

// The message must be a single line under 200 characters even for an input of 10 KB, so the input
// cannot be echoed in full. The same text is expected in the error log.
TEST_P(DevConsoleBadLineTest, IsRefusedWithOneLoggedLineAndChangesNothing)
{
    LogCapture log;
    ConsoleResult result = console.Execute(GetParam());
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    EXPECT_LT(result.message.size(), 200u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, result.message));
    EXPECT_EQ(bossCalls, 0);
    EXPECT_FALSE(added.has_value());
}

// The two NUL cases pass their lengths, 21 and 10, or the strings would end at the NUL and be
// valid commands. The literal is split before the 5 because "\05" would be read as one octal
// escape. 1e400 and the long row of sevens overflow a float, and Call.Boss shows that names are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Lines, DevConsoleBadLineTest,
    ::testing::Values(std::string(""), std::string("   \t"), std::string("call.bos"), std::string("Call.Boss"),
        std::string("call.boss 1"), std::string("call.boss now"), std::string("player.add.healty"),
        std::string("player.add.healty abc"), std::string("player.add.healty 12abc"),
        std::string("player.add.healty nan"), std::string("player.add.healty inf"),
        std::string("player.add.healty -infinity"), std::string("player.add.healty 1e400"),
        std::string("player.add.healty 1 2"), std::string("player.add.healty 1,5"),
        std::string("player.add.healty 0x10"), std::string("player.add.healty ++1"),
        std::string("player.add.healty +"), std::string("player.add.healty 1\0" "5", 21),
        std::string("call.boss\0", 10), std::string("player.add.healty " + std::string(10 * 1024, '7')),
        std::string(10 * 1024, 'x')));

TEST_F(DevConsoleTest, RegisteringANameAgainReplacesItsHandler)
{
    int newCalls = 0;
    console.RegisterCommand("call.boss", "Call boss", [&] { ++newCalls; });
    console.Execute("call.boss");
    EXPECT_EQ(bossCalls, 0);
    EXPECT_EQ(newCalls, 1);
    // Still the two commands of the fixture: the second registration replaced the first instead of
    // adding an entry.
    EXPECT_EQ(console.Commands().size(), 2u);
}

TEST_F(DevConsoleTest, InvalidRegistrationsAreLoggedAndIgnored)
{
    LogCapture log;
    console.RegisterCommand("", "no name", [] {});
    console.RegisterCommand("two words", "spaces", [] {});
    // An empty std::function would throw when called, so it has to be turned away at registration.
    console.RegisterCommand("no.handler", "empty", std::function<void()>());
    EXPECT_EQ(console.Commands().size(), 2u);
    EXPECT_EQ(log.Count("cannot register command"), 3u);
}

TEST_F(DevConsoleTest, HandlerFailureIsReportedNotThrown)
{
    console.RegisterCommand("player.set.healty.mod", "", [](float value) {
        if (value <= 0.0f) throw std::invalid_argument("multiplier must be above 0");
    });
    ConsoleResult result = console.Execute("player.set.healty.mod 0");
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("multiplier must be above 0"), std::string::npos);
    // A handler that threw stays registered and works on the next call.
    EXPECT_TRUE(console.Execute("player.set.healty.mod 2"));
}

} // namespace
} // namespace Engine
