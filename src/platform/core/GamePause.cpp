/*
 * Stores pause reasons as bits of one byte.
 */
#include "platform/core/GamePause.h"

namespace Engine {

void GamePause::Set(PauseReason reason, bool on)
{
    const auto bit = static_cast<std::uint8_t>(reason);
    // With both set (3), clearing Menu leaves 2, still paused.
    reasons_ = static_cast<std::uint8_t>(on ? (reasons_ | bit) : (reasons_ & ~bit));
}

void GamePause::Reset()
{
    reasons_ = 0;
    onMenuRequested.RemoveAllListeners();
}

} // namespace Engine
