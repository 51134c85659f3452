/*
 * Counts the ship's raft and crew lists afresh at each call; Init must have stored the ship first,
 * or the call throws.
 */
#include "units/ShipStats.h"

#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "units/UnitSystem.h"

namespace Velk::Units {

void ShipStats::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    // Rafts and Units are reached through Ship, so another kind of SystemConsumer is refused here.
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    if (asShip == nullptr) throw GameException("ShipStats can only count a Ship");
    _ship = Engine::Ref<Core::Ship>(asShip);
}

void ShipStats::GetShipStats(int& size, int& unitCount, int& influence) const
{
    const Core::Ship* ship = _ship.get();
    if (ship == nullptr) throw GameException("ShipStats: the ship is gone");
    size = static_cast<int>(ship->Rafts.size());
    unitCount = static_cast<int>(ship->GetSystem<UnitSystem>()->Units.size());
    // 4 rafts and 6 crew give 10.
    influence = size + unitCount;
}

} // namespace Velk::Units

FLOTSAM_SHIP_SYSTEM(Velk::Units::ShipStats, "Velk.Units.ShipStats", "Velk.Units");
