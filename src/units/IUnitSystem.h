#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {
class Raft;
}

namespace Velk::Units {

class Unit;

// Told, in order of addition, whenever a unit joins the ship's crew on a raft.
class IUnitSystem : public virtual Core::IShipSystem {
public:
    virtual void UnitConnect(Unit* unit, Core::Raft* raft) = 0;
};

} // namespace Velk::Units
