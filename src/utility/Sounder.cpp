/*
 * Plays clips through the audio source on the same object, which Source looks up on first use and
 * looks for again while there is none. Shot checks the source's state, `once` and the index before
 * playing; Play needs only a source, so it ignores `once`.
 */
#include "utility/Sounder.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

#include <string>

namespace Velk::Utility {

void Sounder::Start()
{
    // Looks the source up early; the result is kept in audioSource, and calls made before Start
    // find it themselves.
    Source();
}

Engine::AudioSource* Sounder::Source()
{
    if (!audioSource) audioSource = Engine::Ref<Engine::AudioSource>(GetComponent<Engine::AudioSource>());
    return audioSource.get();
}

void Sounder::Shot(int i)
{
    Engine::AudioSource* source = Source();
    if (source == nullptr || !source->isActiveAndEnabled()) return;
    if (once && source->isPlaying()) return;
    // Checked last, so a wrong index is logged only when the shot would otherwise have sounded.
    if (i < 0 || i >= static_cast<int>(shot.size())) {
        Engine::Debug::LogError("Sounder on \"" + gameObject()->name + "\" has no shot " + std::to_string(i));
        return;
    }
    source->PlayOneShot(shot[static_cast<std::size_t>(i)]);
}

void Sounder::Play(const std::shared_ptr<Engine::AudioClip>& clip)
{
    if (Engine::AudioSource* source = Source()) source->PlayOneShot(clip);
}

void Sounder::Stop()
{
    if (Engine::AudioSource* source = Source()) source->Stop();
}

void Sounder::AuthoredFields(Engine::ComponentFields<Sounder>& fields)
{
    fields.Field("shot", &Sounder::shot).Field("once", &Sounder::once);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::Sounder, "Velk.Utility.Sounder",
                  [](auto& f) { Velk::Utility::Sounder::AuthoredFields(f); });
