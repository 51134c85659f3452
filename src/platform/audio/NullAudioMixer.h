#pragma once

#include "platform/audio/AudioMixer.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Plays nothing and remembers what it was asked to play: the headless runner's mixer, and how tests
// hear the game. The record is bounded; the oldest entries go first.
class NullAudioMixer : public AudioMixer {
public:
    enum class Kind { Play, PlayOneShot, Stop };

    struct Entry {
        Kind kind;
        std::int64_t sourceId;
        std::string clipName; // empty for Stop
        float volume;
        bool loop;
        double time; // real time since start-up
    };

    static constexpr std::size_t kMaxEntries = 4096;

    void Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop) override;
    void PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume) override;
    void Stop(std::int64_t sourceId) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    const std::vector<Entry>& Entries() const { return entries_; }
    float MasterVolume() const { return masterVolume_; }
    void Clear() { entries_.clear(); }

private:
    void Add(Entry e);
    std::vector<Entry> entries_;
    float masterVolume_ = 1.0f;
};

} // namespace Engine
