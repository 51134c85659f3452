#pragma once

#include "core/AbstractShipSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Core {
class Ship;
}

namespace Velk::Units {

// The ship's size and crew, for the score screen.
class ShipStats : public Core::AbstractShipSystem {
public:
    void Init(Core::SystemConsumer* ship) override;

    // size: every raft the ship ever had (scattered ones included); unitCount: the living crew;
    // influence: their sum. Needs the ship's UnitSystem.
    void GetShipStats(int& size, int& unitCount, int& influence) const;

private:
    Engine::Ref<Core::Ship> _ship;
};

} // namespace Velk::Units
