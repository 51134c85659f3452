#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Every character is 10 wide, so positions are easy to predict.
float Measure(std::string_view s, bool, bool) { return 10.0f * static_cast<float>(s.size()); }

std::vector<TextRun> Plain(const char* text) { return {TextRun{text, Color::white()}}; }

TEST(TextLayoutTest, WrapsAtSpacesAndKeepsNewlines)
{
    auto placed = TextLayout::Place(Plain("aaa bbb ccc\nd"), 75.0f, 100.0f, 20.0f, TextAnchor::UpperLeft, Measure);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "aaa bbb");
    EXPECT_EQ(placed[1].text, "ccc");
    EXPECT_EQ(placed[1].y, 20.0f);
    EXPECT_EQ(placed[2].text, "d");
    EXPECT_EQ(placed[2].y, 40.0f);
}

struct AlignCase {
    TextAnchor anchor;
    float x;
    float y;
};

class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheLineByTheAnchor)
{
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
    EXPECT_FLOAT_EQ(placed[1].x, 30.0f);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxOverflowsOnItsOwnLine)
{
    auto placed = TextLayout::Place(Plain("a verylongword b"), 50.0f, 100.0f, 20.0f, TextAnchor::UpperLeft, Measure);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "verylongword");
    EXPECT_EQ(placed[2].text, "b");
}

} // namespace
} // namespace Engine
