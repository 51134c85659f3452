/*
 * Keeps a reference to an audio source and enables or disables it; without a source, switching
 * does nothing.
 */
#include "utility/LoopSwitch.h"

#include "platform/audio/AudioSource.h"

namespace Velk::Utility {

void LoopSwitch::SetAudioSource(Engine::AudioSource* source) { _audioSource = Engine::Ref<Engine::AudioSource>(source); }

void LoopSwitch::Switch(bool on)
{
    if (Engine::AudioSource* source = _audioSource.get()) source->SetEnabled(on);
}

} // namespace Velk::Utility
