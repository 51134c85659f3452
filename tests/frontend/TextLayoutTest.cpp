/*
 * Checks line breaking, alignment and shrinking with a made-up font in which each character is 10
 * wide, so expected positions can be worked out by hand. Place turns styled runs into positioned
 * pieces, and ShrinkToFit gives the scale at which the text needs no wrapping. The shrink test
 * feeds its result back through Place, so the two functions have to agree with each other.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

// Every character is 10 wide, so positions are easy to predict.
float Measure(std::string_view s, bool, bool) { return 10.0f * static_cast<float>(s.size()); }

std::vector<TextRun> Plain(const char* text) { return {TextRun{text, Color::white()}}; }

TEST(TextLayoutTest, WrapsAtSpacesAndKeepsNewlines)
{
    // "aaa bbb" is 70 wide and fits in 75, while adding " ccc" would make 110, so the break falls
    // there and the space at the break is dropped. Lines are 20 high, which puts the tops at 0, 20
    // and 40.
    auto placed = TextLayout::Place(Plain("aaa bbb ccc\nd"), 75.0f, 100.0f, 20.0f, TextAnchor::UpperLeft, Measure);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "aaa bbb");
    EXPECT_EQ(placed[1].text, "ccc");
    EXPECT_EQ(placed[1].y, 20.0f);
    EXPECT_EQ(placed[2].text, "d");
    EXPECT_EQ(placed[2].y, 40.0f);
}

TEST(TextLayoutTest, ShrinkToFitGivesTheShareAtWhichTheTextStaysOnItsLines)
{
    struct Case {
        std::vector<TextRun> runs;
        float boxWidth, boxHeight;
        float share;  // 0: the share must make the widest line just fit
    };
    // A share given outright is compared exactly: three lines of 20 need 60, and a height of 30
    // gives 0.5. For a share of 0 the result is checked by its effect: "abcdefgh" is 80 wide in a
    // box of 40, so it must come out at about half.
    const std::vector<Case> cases = {
        {Plain("12 rafts"), 200.0f, 40.0f, 1.0f},     // fits as it is: never grown
        {Plain("12 rafts 30 crew"), 80.0f, 40.0f, 0.0f},  // 160 wide in 80: about half
        {Plain("ab\nabcdefgh"), 40.0f, 100.0f, 0.0f},    // the widest of its lines counts
        {Plain("a\nb\nc"), 100.0f, 30.0f, 0.5f},        // three lines of 20 in 30 high
        {{TextRun{"9", Color::white(), true, false}, TextRun{"99", Color::white()}}, 25.0f, 40.0f, 0.0f},  // styles add up
    };
    for (const Case& c : cases) {
        const float share = TextLayout::ShrinkToFit(c.runs, c.boxWidth, c.boxHeight, 20.0f, Measure);
        if (c.share > 0.0f) {
            EXPECT_FLOAT_EQ(share, c.share) << c.runs.front().text;
            continue;
        }
        EXPECT_LT(share, 1.0f) << c.runs.front().text;
        // Laid out at the shrunk size (everything scales with it), nothing wraps or sticks out.
        auto scaled = [share](std::string_view s, bool b, bool i) { return Measure(s, b, i) * share; };
        const auto placed = TextLayout::Place(c.runs, c.boxWidth, c.boxHeight, 20.0f * share, TextAnchor::UpperLeft, scaled);
        // Only the newlines in the text may start a line, so any extra line means the shrunk text
        // still wrapped.
        std::size_t lines = 1;
        for (const TextRun& run : c.runs) lines += static_cast<std::size_t>(std::count(run.text.begin(), run.text.end(), '\n'));
        float lastY = -1.0f, widest = 0.0f;
        std::size_t seen = 0;
        for (const auto& run : placed) {
            // Pieces sharing a y are on one line, so a change of y counts a new one. Starting
            // lastY at -1 makes the first line, at y 0, count as well.
            if (run.y != lastY) ++seen;
            lastY = run.y;
            const float right = run.x + scaled(run.text, run.bold, run.italic);
            EXPECT_LE(right, c.boxWidth) << run.text;
            widest = std::max(widest, right);
        }
        EXPECT_EQ(seen, lines) << c.runs.front().text;
        // The upper bound alone would accept text shrunk to almost nothing. In a box 40 wide, the
        // widest line must reach at least 39.2.
        EXPECT_GE(widest, 0.98f * c.boxWidth) << c.runs.front().text << ": shrunk further than needed";
    }
}

struct AlignCase {
    TextAnchor anchor;
    float x;
    float y;
};

class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheLineByTheAnchor)
{
    // The text is 40 by 20 in a box of 100 by 60, leaving 60 across and 40 down. Centring takes
    // half of each, 30 and 20; the right and lower anchors take it all.
    auto placed = TextLayout::Place(Plain("abcd"), 100.0f, 60.0f, 20.0f, GetParam().anchor, Measure);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0].x, GetParam().x);
    EXPECT_FLOAT_EQ(placed[0].y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0.0f, 0.0f}, AlignCase{TextAnchor::MiddleCenter, 30.0f, 20.0f},
                                           AlignCase{TextAnchor::LowerRight, 60.0f, 40.0f},
                                           AlignCase{TextAnchor::UpperRight, 60.0f, 0.0f}));

TEST(TextLayoutTest, ColouredRunsKeepTheirColoursAndFollowEachOther)
{
    std::vector<TextRun> runs = {{"ab ", Color::white()}, {"cd", Color::red()}};
    auto placed = TextLayout::Place(runs, 500.0f, 20.0f, 20.0f, TextAnchor::UpperLeft, Measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].color, Color::red());
    // The trailing space of the first run counts: three characters put the second run at 30.
    EXPECT_FLOAT_EQ(placed[1].x, 30.0f);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxOverflowsOnItsOwnLine)
{
    // The long word is 120 wide in a box of 50. It is neither split nor dropped, and the words
    // around it go on lines of their own.
    auto placed = TextLayout::Place(Plain("a verylongword b"), 50.0f, 100.0f, 20.0f, TextAnchor::UpperLeft, Measure);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "verylongword");
    EXPECT_EQ(placed[2].text, "b");
}

} // namespace
} // namespace Engine
