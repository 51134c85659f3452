#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/sdl/ClipSynth.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// The engine's mixer on an SDL audio device: each source has one main voice and any number of
// overlapping one-shots, all scaled by the master volume (the game's global volume), music also
// by the music volume; music swells in over two seconds. A stopped or replaced voice fades out over a few milliseconds instead of
// being cut (a cut is a click); the same clip started twice on one source within a few
// milliseconds plays once (a crew of two boarding together is one cue, not a doubled one); and
// the sum goes through a peak limiter whose ceiling is -1 dBFS, so a battle full of shots never
// clips. Clips are made by ClipSynth on first use and their real lengths registered with AudioClip.
class SdlAudioMixer : public AudioMixer {
public:
    // Opens the default output device; throws std::runtime_error when there is none. With
    // openDevice false nothing is opened and Mix is driven by hand (tests).
    explicit SdlAudioMixer(bool openDevice = true);
    ~SdlAudioMixer() override;

    void Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop) override;
    void PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume) override;
    void Stop(std::int64_t sourceId) override;
    void SetMasterVolume(float volume) override;
    void SetMusicVolume(float volume) override;

    // The limiter's ceiling: -1 dBFS.
    static constexpr float kCeiling = 0.891f;

    // Fills `frames` stereo frames (interleaved) with the mix and advances every voice.
    void Mix(float* out, int frames);
    std::size_t voiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const SynthClip> clip;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool main = false;
        std::int64_t source = 0;
        // Counts down from kRelease once the voice is stopped; 0 while it plays.
        int releasing = 0;
        // Music swells in over this many samples instead of entering at full level.
        std::size_t fadeIn = 0;
        std::size_t played = 0;
    };
    static constexpr std::size_t kMusicFadeIn = 2 * ClipSynth::kSampleRate;
    static constexpr int kRelease = 441;      // 10 ms
    static constexpr int kSameStart = 1323;  // 30 ms
    void Release(Voice& v);
    std::shared_ptr<const SynthClip> ClipFor(const std::string& name);
    static void Callback(void* self, unsigned char* stream, int bytes);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const SynthClip>> clips_;
    std::vector<Voice> voices_;
    float master_ = 1.0f;
    float music_ = 1.0f;
    float limiterGain_ = 1.0f;
    unsigned int device_ = 0;
};

} // namespace Engine
