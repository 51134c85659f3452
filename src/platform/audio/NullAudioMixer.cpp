/*
 * Stamps each play or stop request with the real time and passes it as an Entry to Add, which
 * keeps the list bounded.
 */
#include "platform/audio/NullAudioMixer.h"

#include "platform/core/Time.h"

namespace Engine {

void NullAudioMixer::Play(std::int64_t sourceId, const std::string& clipName, float volume, bool loop)
{
    Add({Kind::Play, sourceId, clipName, volume, loop, Time::realtimeSinceStartupAsDouble()});
}

void NullAudioMixer::PlayOneShot(std::int64_t sourceId, const std::string& clipName, float volume)
{
    Add({Kind::PlayOneShot, sourceId, clipName, volume, false, Time::realtimeSinceStartupAsDouble()});
}

void NullAudioMixer::Stop(std::int64_t sourceId)
{
    Add({Kind::Stop, sourceId, {}, 0.0f, false, Time::realtimeSinceStartupAsDouble()});
}

void NullAudioMixer::Add(Entry e)
{
    // Dropping a quarter at once, 1024 of 4096, avoids shifting the whole vector on every later
    // call.
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 4);
    entries_.push_back(std::move(e));
}

} // namespace Engine
