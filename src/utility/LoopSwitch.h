#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class AudioSource;
} // namespace Engine

namespace Velk::Utility {

// A looping sound switched by enabling its source (it plays on enable) and disabling it to stop.
// The battle and movement sounders are this with their own names for the switch.
class LoopSwitch : public Engine::Behaviour {
public:
    // For objects built in code; templates author the field "_audioSource".
    void SetAudioSource(Engine::AudioSource* source);

protected:
    void Switch(bool on);

    Engine::Ref<Engine::AudioSource> _audioSource;
};

} // namespace Velk::Utility
