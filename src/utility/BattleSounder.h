#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class AudioSource;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Utility {

// Switches the looping battle sound: the source is enabled to start its loop (it plays on enable)
// and disabled to stop it.
class BattleSounder : public Engine::Behaviour {
public:
    void StartBattle();
    void EndBattle();

    // For objects built in code; templates author the field.
    void SetAudioSource(Engine::AudioSource* source);

    // Template field: "_audioSource" (object path to the looping source).
    static void AuthoredFields(Engine::ComponentFields<BattleSounder>& fields);

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
};

} // namespace Velk::Utility
