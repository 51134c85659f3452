#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {

// Told once, when the ship is destroyed in battle.
class IDisableSystem : public virtual IShipSystem {
public:
    virtual void DisableShip() = 0;
};

} // namespace Velk::Core
