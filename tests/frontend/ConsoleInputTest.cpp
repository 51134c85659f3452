/*
 * Covers the console's line editing: completing a typed command from a list of names, and walking
 * back and forth through earlier lines.
 */
#include "platform/sdl/CommandCompletion.h"
#include "platform/sdl/CommandHistory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Two names share "call." and the other two stand alone, which gives both partial and full
// completions.
const std::vector<std::string> kNames = {"call.boss", "call.help", "player.add.healty", "show.merd"};

struct CompletionCase {
    const char* typed;
    const char* line;
    std::size_t candidates;
};

class CommandCompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CommandCompletionTest, GrowsToTheSharedPrefix)
{
    auto r = CommandCompletion::Complete(GetParam().typed, kNames);
    EXPECT_EQ(r.line, GetParam().line);
    EXPECT_EQ(r.candidates.size(), GetParam().candidates);
}

// "ca" grows to "call.", where boss and help part. A single match is completed with a space, ready
// for an argument. A line that already has an argument, or is empty, stays as it is and offers no
// candidates.
INSTANTIATE_TEST_SUITE_P(Lines, CommandCompletionTest,
                         ::testing::Values(CompletionCase{"ca", "call.", 2}, CompletionCase{"call.b", "call.boss ", 1},
                                           CompletionCase{"pl", "player.add.healty ", 1}, CompletionCase{"zz", "zz", 0},
                                           CompletionCase{"call.boss 3", "call.boss 3", 0}, CompletionCase{"", "", 0}));

TEST(CommandHistoryTest, UpAndDownWalkTheLinesLikeAShell)
{
    CommandHistory h;
    EXPECT_FALSE(h.Older());
    h.Add("a");
    h.Add("b");
    h.Add("b");
    ASSERT_EQ(h.lines().size(), 2u) << "a repeated line is kept once";
    EXPECT_EQ(h.Older(), "b");
    EXPECT_EQ(h.Older(), "a");
    EXPECT_FALSE(h.Older()) << "nothing before the oldest";
    EXPECT_EQ(h.Newer(), "b");
    EXPECT_EQ(h.Newer(), "") << "past the newest comes the empty line";
    EXPECT_FALSE(h.Newer());
    // Together with the two lines already held this makes 152, enough to pass the limit; the
    // newest line must survive.
    for (int i = 0; i < 150; ++i) h.Add("line" + std::to_string(i));
    EXPECT_EQ(h.lines().size(), CommandHistory::kLimit);
    EXPECT_EQ(h.lines().back(), "line149");
}

} // namespace
} // namespace Engine
