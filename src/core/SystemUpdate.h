#pragma once

#include "platform/events/Delegate.h"

namespace Velk::Core {

// One physics step of a ship.
using SystemUpdate = Engine::Delegate<void()>;

} // namespace Velk::Core
