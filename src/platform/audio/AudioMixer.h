#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The sound output, implemented by the front-end (SDL audio in the window) and installed through
// Services::SetAudioMixer. Sources are told apart by their instance id. Volumes are the source's
// own (0..1); the listener volume comes separately through SetMasterVolume and applies to everything.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // Starts the source's main voice, replacing what it played before.
    virtual void Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop) = 0;
    // An extra voice that overlaps whatever the source is already playing.
    virtual void PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume) = 0;
    // Silences the source: its main voice and its one-shots.
    virtual void Stop(std::int64_t sourceId) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Scales background music only (clips the mixer knows as music), on top of the master volume.
    virtual void SetMusicVolume(float /*volume*/) {}
};

} // namespace Engine
