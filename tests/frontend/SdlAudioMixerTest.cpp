#include "platform/sdl/SdlAudioMixer.h"

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

float Loudness(SdlAudioMixer& mixer, int frames = 512)
{
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    float sum = 0.0f;
    for (float s : out) sum += std::fabs(s);
    return sum / static_cast<float>(out.size());
}

TEST(SdlAudioMixerTest, PlaysStopsAndFollowsTheMasterVolume)
{
    SdlAudioMixer mixer(false);
    EXPECT_EQ(Loudness(mixer), 0.0f);
    mixer.Play(1, "BattleLoop", 1.0f, true);
    const float full = Loudness(mixer);
    EXPECT_GT(full, 0.01f);
    mixer.SetMasterVolume(0.0f);
    EXPECT_EQ(Loudness(mixer), 0.0f) << "muted";
    mixer.SetMasterVolume(1.0f);
    mixer.Stop(1);
    EXPECT_EQ(Loudness(mixer), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SdlAudioMixerTest, OneShotsOverlapAndEndWhileLoopsKeepGoing)
{
    SdlAudioMixer mixer(false);
    mixer.Play(7, "MoveLoop", 1.0f, true);
    mixer.PlayOneShot(7, "UiClick", 1.0f);
    mixer.PlayOneShot(7, "UiClick", 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 3u);
    Loudness(mixer, ClipSynth::kSampleRate);  // one second: the clicks are long over
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_GT(Loudness(mixer), 0.0f);
    // A new main voice replaces the old one instead of stacking.
    mixer.Play(7, "MoveLoop", 1.0f, true);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(SdlAudioMixerTest, RegistersTheRealLengthOfClipsItMakes)
{
    SdlAudioMixer mixer(false);
    mixer.PlayOneShot(3, "Explosion", 1.0f);
    EXPECT_NEAR(AudioClip::Named("Explosion")->length(), ClipSynth::Make("Explosion").seconds(), 1e-4f);
}

} // namespace
} // namespace Engine
