#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Utility {

// Numbered one-shot sounds on the audio source of its own object. Callers pick a clip by index
// (what each index means is the caller's convention, the clips are authored).
class Sounder : public Engine::Behaviour {
public:
    // Indexed by callers.
    std::vector<std::shared_ptr<Engine::AudioClip>> shot;
    // Drop a shot while the source is still sounding instead of overlapping it.
    bool once = false;

    void Start() override;

    // Plays shot[i] once on the source. Silent while the source is disabled or its object is
    // inactive (a looping source switched off silences the shots sharing it). An index with no
    // clip is logged and ignored.
    void Shot(int i);
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
    void Stop();

    // Template fields: "shot" (clip names) and "once".
    static void AuthoredFields(Engine::ComponentFields<Sounder>& fields);

private:
    // The source, looked up on this object when it is first needed.
    Engine::AudioSource* Source();

    Engine::Ref<Engine::AudioSource> audioSource;
};

} // namespace Velk::Utility
