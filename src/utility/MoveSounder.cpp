/*
 * Registers the component and opens the source reference inherited from LoopSwitch to templates;
 * the switching itself stays in the base class.
 */
#include "utility/MoveSounder.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace Velk::Utility {

void MoveSounder::AuthoredFields(Engine::ComponentFields<MoveSounder>& fields)
{
    fields.Field("_audioSource", &MoveSounder::_audioSource);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::MoveSounder, "Velk.Utility.MoveSounder",
                  [](auto& f) { Velk::Utility::MoveSounder::AuthoredFields(f); });
