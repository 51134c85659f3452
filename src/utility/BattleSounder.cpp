/*
 * Registers the battle sound switch as a component and lets authored data fill the audio source
 * field it inherits from its base.
 */
#include "utility/BattleSounder.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Utility {

void BattleSounder::AuthoredFields(Engine::ComponentFields<BattleSounder>& fields)
{
    fields.Field("_audioSource", &BattleSounder::_audioSource);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::BattleSounder, "Velk.Utility.BattleSounder",
                  [](auto& f) { Velk::Utility::BattleSounder::AuthoredFields(f); });
