/*
 * Records haptic calls in order; plain vibrations also run the fallback when one is set.
 */
#include "platform/services/HeadlessHaptics.h"

namespace Engine {

void HeadlessHaptics::Vibrate()
{
    calls_.push_back({std::nullopt});
    if (fallback_) fallback_();
}

void HeadlessHaptics::Haptic(HapticTypes type) { calls_.push_back({type}); }

} // namespace Engine
