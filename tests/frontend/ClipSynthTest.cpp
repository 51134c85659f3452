/*
 * Checks the generated sound clips by name. One parameterised suite runs over a list of clip names
 * and tests loudness, length, repeatability and click-free edges; the tests after it compare clips
 * with each other. Levels are linear sample amplitudes, with 1.0 as full scale.
 */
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

// Decibels become amplitude as 10^(dB/20): -1 dB gives about 0.891 and -12 dB about 0.2512.
constexpr float kMinus1dB = 0.891f;
constexpr float kMinus12dB = 0.2512f;
// Samples in one millisecond, rounded down: a rate of 44100 would give 44.
constexpr std::size_t kOneMs = ClipSynth::kSampleRate / 1000;

class ClipSynthTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipSynthTest, EveryNamedClipIsAudibleAndRepeatable)
{
    SynthClip clip = ClipSynth::Make(GetParam().name);
    ASSERT_FALSE(clip.samples.empty());
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, kMinus1dB) << "every clip peaks below -1 dBFS";
    EXPECT_EQ(clip.loops, GetParam().loops);
    EXPECT_GT(clip.seconds(), 0.03f);
    EXPECT_LT(clip.seconds(), 30.0f);
    // Compared sample by sample, so any noise in a recipe must come out the same on each call.
    EXPECT_EQ(ClipSynth::Make(GetParam().name).samples, clip.samples);
}

TEST_P(ClipSynthTest, StartsAndEndsWithoutAStep)
{
    const SynthClip clip = ClipSynth::Make(GetParam().name);
    const auto& s = clip.samples;
    // Also keeps front() and back() below from reading an empty vector.
    ASSERT_GT(s.size(), 100u);
    if (clip.loops) {
        // A loop's seam: going from the last sample to the first is no bigger a step than the
        // clip takes anywhere else.
        float largest = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest + 1e-6f);
        // A loop may start away from zero, so the silence checks for one-shot clips do not apply
        // to it.
        return;
    }
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << "first sample";
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << "last sample";
    // The first millisecond rises from silence and stays under -12 dBFS.
    for (std::size_t i = 0; i < kOneMs; ++i) ASSERT_LT(std::fabs(s[i]), kMinus12dB) << "sample " << i;
}

// The clip name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(GameClips, ClipSynthTest,
                         ::testing::Values(ClipCase{"Shot", false}, ClipCase{"RaftJoin", false}, ClipCase{"CrewBoard", false},
                                           ClipCase{"Refusal", false}, ClipCase{"Coin", false}, ClipCase{"Explosion", false},
                                           ClipCase{"FightAlarm", false}, ClipCase{"BattleLoop", true}, ClipCase{"MoveLoop", true},
                                           ClipCase{"MusicLoop", true}, ClipCase{"UiClick", false}, ClipCase{"Win", false},
                                           ClipCase{"Lose", false}, ClipCase{"Progress", false}, ClipCase{"SomethingElse", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthRecipeTest, OnlyMusicIsMusicAndCuesStayOverTheSea)
{
    EXPECT_TRUE(ClipSynth::Make("MusicLoop").music);
    EXPECT_FALSE(ClipSynth::Make("MoveLoop").music);
    EXPECT_FALSE(ClipSynth::Make("BattleLoop").music);
    auto peak = [](const char* name) {
        float p = 0.0f;
        // The temporary clip lives until the loop ends, because the range refers to its data
        // member.
        for (float s : ClipSynth::Make(name).samples) p = std::max(p, std::fabs(s));
        return p;
    };
    // The sea is a bed under everything: quieter than the quietest cue.
    EXPECT_LT(peak("MoveLoop"), peak("CrewBoard"));
    EXPECT_LT(peak("MoveLoop"), peak("RaftJoin"));
    EXPECT_LE(peak("CrewBoard"), kMinus12dB + 1e-4f) << "crew board at every launch";
}

TEST(ClipSynthRecipeTest, DifferentRecipesSoundDifferent)
{
    EXPECT_NE(ClipSynth::Make("Shot").samples, ClipSynth::Make("Coin").samples);
    // Neither name is in the list above, so the name itself has to influence the sound.
    EXPECT_NE(ClipSynth::Make("Foo").samples, ClipSynth::Make("Bar").samples) << "unknown names get their own pitch";
}

} // namespace
} // namespace Engine
