#pragma once

namespace Engine {

// The global volume every sound is scaled by (the game's mute switch sets it to 0 or 1). It lives for
// the process, across scene loads.
class AudioListener {
public:
    AudioListener() = delete;

    static float volume() { return volume_; }
    // Clamped to [0, 1] (NaN counts as 0) and passed on to the current mixer.
    static void SetVolume(float value);

private:
    inline static float volume_ = 1.0f;
};

} // namespace Engine
