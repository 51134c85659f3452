#include "platform/sdl/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct ClipCase {
    const char* name;
    bool loops;
};

class ClipSynthTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipSynthTest, EveryNamedClipIsAudibleAndRepeatable)
{
    SynthClip clip = ClipSynth::Make(GetParam().name);
    ASSERT_FALSE(clip.samples.empty());
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_EQ(clip.loops, GetParam().loops);
    EXPECT_GT(clip.seconds(), 0.03f);
    EXPECT_LT(clip.seconds(), 3.0f);
    EXPECT_EQ(ClipSynth::Make(GetParam().name).samples, clip.samples);
}

INSTANTIATE_TEST_SUITE_P(GameClips, ClipSynthTest,
                         ::testing::Values(ClipCase{"Shot", false}, ClipCase{"RaftJoin", false}, ClipCase{"Boarding", false},
                                           ClipCase{"Refusal", false}, ClipCase{"Coin", false}, ClipCase{"Explosion", false},
                                           ClipCase{"BattleLoop", true}, ClipCase{"MoveLoop", true}, ClipCase{"UiClick", false},
                                           ClipCase{"Win", false}, ClipCase{"Lose", false}, ClipCase{"Progress", false},
                                           ClipCase{"SomethingElse", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthRecipeTest, DifferentRecipesSoundDifferent)
{
    EXPECT_NE(ClipSynth::Make("Shot").samples, ClipSynth::Make("Coin").samples);
    EXPECT_NE(ClipSynth::Make("Foo").samples, ClipSynth::Make("Bar").samples) << "unknown names get their own pitch";
}

} // namespace
} // namespace Engine
