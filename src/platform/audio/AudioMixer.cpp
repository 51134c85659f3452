#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioMixer.h"

namespace Engine {

namespace {
std::shared_ptr<AudioMixer>& Slot()
{
    static std::shared_ptr<AudioMixer> mixer = std::make_shared<NullAudioMixer>();
    return mixer;
}
} // namespace

AudioMixer& AudioMixer::Current() { return *Slot(); }

void AudioMixer::SetCurrent(std::shared_ptr<AudioMixer> mixer)
{
    Slot() = mixer ? std::move(mixer) : std::make_shared<NullAudioMixer>();
    // A mixer installed after the game muted itself must start muted too.
    Slot()->SetMasterVolume(AudioListener::volume());
}

} // namespace Engine
