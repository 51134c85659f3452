// Ten seconds of the game's sounds rendered through the mixer offline, as a player would hear
// them from a launch into a fight, measured sample by sample. The mix is also written to
// build/<preset>/audio/mix.wav for people to listen to.

#include "platform/sdl/SdlAudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace Engine {
namespace {

constexpr int kRate = ClipSynth::kSampleRate;
constexpr int kFrame = kRate / 60;  // the game's frame, 1/60 s

struct Render {
    std::vector<float> left;  // the mix is mono on both channels; one is enough to measure
    float Peak(float from, float to) const
    {
        float p = 0.0f;
        for (std::size_t i = Index(from); i < Index(to); ++i) p = std::max(p, std::fabs(left[i]));
        return p;
    }
    // The largest jump between neighbouring samples in [from, to).
    float LargestStep(float from, float to) const
    {
        float step = 0.0f;
        for (std::size_t i = std::max<std::size_t>(1, Index(from)); i < Index(to); ++i)
            step = std::max(step, std::fabs(left[i] - left[i - 1]));
        return step;
    }
    std::size_t Index(float t) const { return std::min(left.size(), static_cast<std::size_t>(t * kRate)); }
};

// Runs `events` (keyed by the frame they happen in) and renders `seconds` of the mix.
Render RenderMix(SdlAudioMixer& mixer, float seconds, const std::multimap<int, std::function<void()>>& events)
{
    Render r;
    std::vector<float> block(static_cast<std::size_t>(kFrame) * 2);
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int f = 0; f < frames; ++f) {
        auto [first, last] = events.equal_range(f);
        for (auto it = first; it != last; ++it) it->second();
        mixer.Mix(block.data(), kFrame);
        for (int i = 0; i < kFrame; ++i) r.left.push_back(block[static_cast<std::size_t>(2 * i)]);
    }
    return r;
}

void WriteWav(const std::filesystem::path& file, const std::vector<float>& mono)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(mono.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2),
        u16(16), out.write("data", 4), u32(bytes);
    for (float s : mono) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
}

int At(float seconds) { return static_cast<int>(seconds * 60.0f); }

// Sources as the player's ship template has them: the ship's cue source, the battle drums,
// the sea, the music; volumes as authored there.
enum Source : std::int64_t { Cues = 1, Battle = 2, Sea = 3, Music = 4, Barrels = 5 };

TEST(SdlAudioMixerRenderTest, LaunchToBattleNeverClipsNorClicksAndTheLaunchIsNotTheLoudestPart)
{
    SdlAudioMixer mixer(false);
    mixer.SetMusicVolume(0.6f);
    std::multimap<int, std::function<void()>> events;
    // Launch: music, both starting crew board in the same frame.
    events.emplace(0, [&] { mixer.Play(Music, "MusicLoop", 1.0f, true); });
    events.emplace(0, [&] { mixer.PlayOneShot(Cues, "CrewBoard", 1.0f); });
    events.emplace(0, [&] { mixer.PlayOneShot(Cues, "CrewBoard", 1.0f); });
    // Play: steering, joins, a castaway.
    events.emplace(At(1.5f), [&] { mixer.Play(Sea, "MoveLoop", 0.8f, true); });
    events.emplace(At(2.2f), [&] { mixer.PlayOneShot(Cues, "RaftJoin", 1.0f); });
    events.emplace(At(2.9f), [&] { mixer.PlayOneShot(Cues, "CrewBoard", 1.0f); });
    events.emplace(At(3.4f), [&] { mixer.Stop(Sea); });
    // A fight: the alarm, the drums, shots and explosions stacking, then the end.
    events.emplace(At(4.0f), [&] { mixer.PlayOneShot(Cues, "FightAlarm", 1.0f); });
    events.emplace(At(4.0f), [&] { mixer.Play(Battle, "BattleLoop", 0.6f, true); });
    for (int i = 0; i < 24; ++i) events.emplace(At(4.3f + 0.15f * static_cast<float>(i)), [&] { mixer.PlayOneShot(Battle, "Shot", 1.0f); });
    for (float t : {5.0f, 5.1f, 5.15f, 6.0f, 6.05f})
        events.emplace(At(t), [&] { mixer.PlayOneShot(Barrels, "Explosion", 1.0f); });
    events.emplace(At(8.0f), [&] { mixer.Stop(Battle); });
    events.emplace(At(8.0f), [&] { mixer.Stop(Cues); });
    events.emplace(At(8.5f), [&] { mixer.Play(Sea, "MoveLoop", 0.8f, true); });
    Render r = RenderMix(mixer, 10.0f, events);
    WriteWav(std::filesystem::path(FLOTSAM_BINARY_DIR) / "audio" / "mix.wav", r.left);

    EXPECT_LT(r.Peak(0.0f, 10.0f), SdlAudioMixer::kCeiling + 1e-4f) << "the mix stays under -1 dBFS";
    EXPECT_LE(r.Peak(0.0f, 1.0f), r.Peak(1.5f, 10.0f)) << "the launch is not louder than play";
    EXPECT_LT(r.Peak(0.0f, 1.0f), 0.2512f) << "the launch stays under -12 dBFS";
    EXPECT_LT(std::fabs(r.left.front()), 1e-3f);

    // Clicks: where a sound is started or stopped, the mix moves no more than it does while
    // the same sounds just play.
    const float playing = r.LargestStep(6.5f, 7.9f);
    EXPECT_LE(r.LargestStep(7.99f, 8.05f), playing) << "stopping the battle sounds";
    EXPECT_LE(r.LargestStep(3.39f, 3.45f), std::max(playing, r.LargestStep(2.5f, 3.3f))) << "stopping the sea";
    EXPECT_LT(r.Peak(0.0f, 0.001f), 0.05f) << "the launch fades in";
}

TEST(SdlAudioMixerRenderTest, AStoppedLoopFadesInsteadOfStoppingDead)
{
    SdlAudioMixer mixer(false);
    mixer.Play(1, "BattleLoop", 1.0f, true);
    std::vector<float> before(2 * 4410), after(2 * 441);
    mixer.Mix(before.data(), 4410);
    mixer.Stop(1);
    mixer.Mix(after.data(), 441);
    const float last = before[before.size() - 2];
    EXPECT_LT(std::fabs(after[0] - last), 0.05f) << "no step at the stop";
    EXPECT_LT(std::fabs(after[after.size() - 2]), 0.01f) << "silent 10 ms later";
}

} // namespace
} // namespace Engine
