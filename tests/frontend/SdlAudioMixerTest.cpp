/*
 * Drives the mixer by hand: a test starts or stops sounds, pulls blocks of samples through Mix,
 * then judges the result by its mean level and by the number of live voices. Time in the mix
 * advances as blocks are pulled, so a fade, a swell or the end of a cue is reached by mixing
 * enough frames. Each test builds its own mixer, so no voice carries over from one to the next.
 */
#include "platform/sdl/SdlAudioMixer.h"

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Averages the absolute samples of both channels, so the result is exactly 0 only when the whole
// block is silent. The call also moves the mix forward by that many frames, and several tests drop
// the result and use it just to let time pass.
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
    Loudness(mixer, ClipSynth::kSampleRate / 50);  // the 10 ms fade-out of a stopped voice
    EXPECT_EQ(Loudness(mixer), 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SdlAudioMixerTest, OneShotsOverlapAndEndWhileLoopsKeepGoing)
{
    SdlAudioMixer mixer(false);
    mixer.Play(7, "MoveLoop", 1.0f, true);
    mixer.PlayOneShot(7, "UiClick", 1.0f);
    mixer.PlayOneShot(7, "Coin", 1.0f);
    // Counted before anything is mixed, so both cues are still live beside the loop.
    EXPECT_EQ(mixer.voiceCount(), 3u);
    Loudness(mixer, ClipSynth::kSampleRate);  // one second: the cues are long over
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_GT(Loudness(mixer), 0.0f);
    // A new main voice replaces the old one instead of stacking (the old one fades out first).
    mixer.Play(7, "MoveLoop", 1.0f, true);
    Loudness(mixer, ClipSynth::kSampleRate / 50);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(SdlAudioMixerTest, TheSameCueStartedTogetherOnOneSourcePlaysOnce)
{
    // Two crew boarding in the same frame, as at every launch, must not double the chirp.
    SdlAudioMixer mixer(false);
    mixer.PlayOneShot(2, "CrewBoard", 1.0f);
    mixer.PlayOneShot(2, "CrewBoard", 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.PlayOneShot(3, "CrewBoard", 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 2u) << "another source is another voice";
    // Separates the starts by a tenth of a second, short enough that both earlier cues still sound
    // and the next one becomes the third voice.
    Loudness(mixer, ClipSynth::kSampleRate / 10);
    mixer.PlayOneShot(2, "CrewBoard", 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 3u) << "a later start overlaps as before";
}

TEST(SdlAudioMixerTest, MusicSwellsInAndFollowsItsOwnVolumeAndNothingElseDoes)
{
    SdlAudioMixer mixer(false);
    mixer.Play(1, "MusicLoop", 1.0f, true);
    const float opening = Loudness(mixer, ClipSynth::kSampleRate / 10);
    // With the opening tenth already mixed, two more seconds carry the music past its swell before
    // the full level is taken.
    Loudness(mixer, 2 * ClipSynth::kSampleRate);
    const float full = Loudness(mixer, ClipSynth::kSampleRate / 10);
    EXPECT_LT(opening, full * 0.2f) << "the first tenth of a second of a two-second swell";
    mixer.SetMusicVolume(0.0f);
    EXPECT_EQ(Loudness(mixer, 4096), 0.0f) << "music at volume 0 is silent";
    mixer.Play(2, "MoveLoop", 1.0f, true);
    EXPECT_GT(Loudness(mixer, 4096), 0.0f) << "the sea is not music";
}

TEST(SdlAudioMixerTest, RegistersTheRealLengthOfClipsItMakes)
{
    SdlAudioMixer mixer(false);
    mixer.PlayOneShot(3, "Explosion", 1.0f);
    EXPECT_NEAR(AudioClip::Named("Explosion")->length(), ClipSynth::Make("Explosion").seconds(), 1e-4f);
}

} // namespace
} // namespace Engine
