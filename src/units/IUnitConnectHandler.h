#pragma once

#include "core/IShipSystem.h"

namespace Velk::Units {

// Boarding feedback (sound, vibration). The crew system keeps the first one the ship has when the
// crew system is initialised; one added later is never asked.
class IUnitConnectHandler : public virtual Core::IShipSystem {
public:
    // A boarding was accepted.
    virtual void OnConnect() = 0;
    // A boarding was refused for lack of room.
    virtual void OnNotConnect() = 0;
};

} // namespace Velk::Units
