/*
 * Checks the text of a failed assertion, its delivery to an installed handler and the default
 * handler that ends the process. The handler is global state, so the test that swaps it keeps the
 * earlier one and puts it back.
 */
#include "platform/core/Assert.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// The handler is a plain function pointer with no room for context, so the line is kept in a
// static. Throwing carries control out of the failed assertion and lets EXPECT_THROW see it.
struct Reported {
    inline static std::string line;
    static void Handler(const char* condition, const char* message, const char* file, int at)
    {
        line = AssertLine(condition, message, file, at);
        throw std::runtime_error(line);
    }
};

TEST(AssertLineTest, NamesTheConditionWhereItFailedAndWhatWasExpected)
{
    EXPECT_EQ(AssertLine("dt > 0.0f", "fixedDeltaTime must be positive", "Time.cpp", 8),
              "Assertion failed: dt > 0.0f (Time.cpp:8): fixedDeltaTime must be positive");
}

TEST(AssertHandlerTest, AFalseConditionReachesTheInstalledHandlerAndATrueOneDoesNot)
{
    // The static line may still hold text from an earlier report.
    Reported::line.clear();
    const AssertHandler installed = SetAssertHandler(&Reported::Handler);
    int evaluated = 0;
    FLOTSAM_ASSERT(++evaluated == 1, "never reported");
    EXPECT_EQ(evaluated, 1) << "the condition runs once, in release too";
    EXPECT_TRUE(Reported::line.empty());
    EXPECT_THROW(FLOTSAM_ASSERT(evaluated == 2, "two expected"), std::runtime_error);
    EXPECT_NE(Reported::line.find("evaluated == 2"), std::string::npos) << Reported::line;
    EXPECT_NE(Reported::line.find("AssertTest.cpp"), std::string::npos) << Reported::line;
    EXPECT_NE(Reported::line.find("two expected"), std::string::npos) << Reported::line;
    // An engine invariant goes through the same door.
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::runtime_error);
    EXPECT_NE(Reported::line.find("fixedDeltaTime must be positive"), std::string::npos) << Reported::line;
    SetAssertHandler(installed);
}

TEST(AssertDeathTest, TheDefaultHandlerLogsTheLineAndTraps)
{
    // The statement runs in a child process, so dropping the handler there leaves this process as
    // it was. The pattern is a regular expression, hence the escaped plus and bracket.
    EXPECT_DEATH(
        {
            SetAssertHandler(nullptr);
            FLOTSAM_ASSERT(1 + 1 == 3, "arithmetic holds");
        },
        "Assertion failed: 1 \\+ 1 == 3 .*AssertTest.cpp:[0-9]+\\): arithmetic holds");
}

} // namespace
} // namespace Engine
