#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

#include <memory>

namespace Engine {

// A sound emitter on an object. Enabling it (or activating its object) with playOnAwake plays its
// clip and disabling it stops everything it plays, which is how looping sounds are switched on and
// off. A non-looping play, and each one-shot, counts as playing for its clip's length; a looping
// play until Stop. Sounds are sent to Services::AudioMixer().
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // 0..1; values outside are clamped when a sound starts.
    float volume = 1.0f;
    bool playOnAwake = true;

    // Starts `clip` from the beginning, replacing the main voice. Without a clip, or on a source
    // that is disabled or inactive, nothing plays and a warning says why.
    void Play();
    // Overlaps `oneShot` with whatever is playing, at volume × volumeScale; no effect on `clip`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // The main voice or any one-shot is still sounding.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    bool looping_ = false;
    double mainEnd_ = 0.0;
    double oneShotEnd_ = 0.0;
};

} // namespace Engine
