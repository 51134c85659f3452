/*
 * Stores a weak reference to the ship for derived systems to use.
 */
#include "core/AbstractShipSystem.h"

#include "core/SystemConsumer.h"

namespace Velk::Core {

void AbstractShipSystem::Init(SystemConsumer* ship)
{
    _systemConsumer = Engine::Ref<SystemConsumer>(ship);
}

} // namespace Velk::Core
