/*
 * Disables crew along two paths that share DisableAll. The ship's death covers both lists of its
 * UnitSystem, while the end of the last battle covers only the dead of BattleUnits. Each path
 * empties the dead list afterwards, so the same units are not handled again.
 */
#include "world/DeadUnitSystem.h"

#include "battle/BattleSystem.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <vector>

namespace Velk::World {

namespace {
// Disabling a unit never changes the crew lists, but a copy keeps the walk safe all the same.
void DisableAll(DeadUnitSystem& system, const std::vector<Engine::Ref<Units::Unit>>& units)
{
    const std::vector<Engine::Ref<Units::Unit>> copy = units;
    for (const auto& ref : copy)
        if (Units::Unit* unit = ref.get()) system.DisableUnit(unit);
}
} // namespace

void DeadUnitSystem::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
}

void DeadUnitSystem::DisableShip()
{
    Core::SystemConsumer* ship = _ship.get();
    if (ship == nullptr) return;
    auto* crew = ship->GetSystem<Units::UnitSystem>();
    DisableAll(*this, crew->DeadUnits);
    DisableAll(*this, crew->Units);
    // Only the dead list is emptied; the units in Units are disabled but stay listed.
    crew->DeadUnits.clear();
}

void DeadUnitSystem::BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* /*enemy*/)
{
    // The dead stay in place while another battle runs, and are cleared together when the list is
    // empty.
    if (!self->BattleList.Empty() || self->BattleUnits == nullptr) return;
    DisableAll(*this, self->BattleUnits->DeadUnits);
    self->BattleUnits->DeadUnits.clear();
}

void DeadUnitSystem::DisableUnit(Units::Unit* unit)
{
    unit->Disable();
}

} // namespace Velk::World

FLOTSAM_SHIP_SYSTEM(Velk::World::DeadUnitSystem, "Velk.World.DeadUnitSystem", "Velk.World");
