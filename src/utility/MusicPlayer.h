#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Utility {

// Plays the background music loop on the AudioSource of its object (authored with the music
// clip, looping, playing on awake) and keeps the mixer's music volume at the stored one. The
// music volume is separate from the sound switch: the switch mutes everything, this only the music.
class MusicPlayer : public Engine::Behaviour {
public:
    // Applies the stored music volume.
    void Start() override;

    // Stores a music volume (0..1) and applies it at once: for a settings slider.
    static void SetVolume(float volume);
    // Sends the stored music volume to the mixer.
    static void ApplyStoredVolume();
};

} // namespace Velk::Utility
