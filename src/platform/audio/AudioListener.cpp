/*
 * Clamps the requested master volume, keeps it for later reads and hands it to the mixer.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/services/Services.h"

namespace Engine {

void AudioListener::SetVolume(float value)
{
    volume_ = value >= 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f);
    Services::AudioMixer().SetMasterVolume(volume_);
}

} // namespace Engine
