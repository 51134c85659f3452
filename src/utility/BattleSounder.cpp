#include "utility/BattleSounder.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Utility {

void BattleSounder::StartBattle()
{
    if (Engine::AudioSource* source = _audioSource.get()) source->SetEnabled(true);
}

void BattleSounder::EndBattle()
{
    if (Engine::AudioSource* source = _audioSource.get()) source->SetEnabled(false);
}

void BattleSounder::SetAudioSource(Engine::AudioSource* source)
{
    _audioSource = Engine::Ref<Engine::AudioSource>(source);
}

void BattleSounder::AuthoredFields(Engine::ComponentFields<BattleSounder>& fields)
{
    fields.Field("_audioSource", &BattleSounder::_audioSource);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::BattleSounder, "Velk.Utility.BattleSounder",
                  [](auto& f) { Velk::Utility::BattleSounder::AuthoredFields(f); });
