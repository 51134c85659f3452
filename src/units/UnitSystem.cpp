/*
 * Keeps a ship's crew lists in step with boarding and death. Init ties the system to its ship and
 * opens boarding; ConnectPredicator is asked before AddUnit, which parents the unit to the ship,
 * gives it a raft slot and tells the ship's IUnitSystem listeners. AddUnit also subscribes to the
 * unit's death, which moves it from Units to DeadUnits. DisableShip closes boarding but leaves
 * both lists as they are.
 */
#include "units/UnitSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "units/IUnitConnectHandler.h"
#include "units/IUnitSystem.h"
#include "units/Unit.h"

#include <algorithm>

namespace Velk::Units {

void UnitSystem::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    if (asShip == nullptr) throw GameException("UnitSystem can only crew a Ship");
    _ship = Engine::Ref<Core::Ship>(asShip);
    _enable = true;
    if (ship->HasSystem<IUnitConnectHandler>()) _connectHandler = ship->GetSystem<IUnitConnectHandler>();
}

void UnitSystem::DisableShip()
{
    _enable = false;
}

bool UnitSystem::ConnectPredicator(Unit*, Core::Raft* raft, bool useSoundNotConnect)
{
    if (raft->HasPlace()) {
        if (_connectHandler != nullptr) _connectHandler->OnConnect();
        return true;
    }
    if (useSoundNotConnect && _connectHandler != nullptr) _connectHandler->OnNotConnect();
    return false;
}

void UnitSystem::AddUnit(Unit* unit, Core::Raft* raft)
{
    Core::Ship* ship = _ship.get();
    if (!_enable || ship == nullptr) return;
    // Boarding starts from touching a raft, so a unit already aboard must stop reacting to touch.
    if (Engine::Collider* trigger = unit->BoardingTrigger()) trigger->SetEnabled(false);
    unit->Init();
    Units.emplace_back(unit);
    unit->transform()->SetParent(ship->transform(), true);
    // Bound to the ship's life: a unit that outlives this crew (fallen overboard, then sunk
    // with another ship) must not call into a crew system that is gone.
    unit->OnDie.AddListener(*ship, [this](Unit* dead) { OnUnitDead(dead); });
    unit->SetCurrentAction(unit->IdleAction());
    raft->PlaceOnRaft(unit);
    // Listeners run last, when the unit already has its parent, idle action and slot.
    for (IUnitSystem* listener : ship->GetSystems<IUnitSystem>()) listener->UnitConnect(unit, raft);
}

void UnitSystem::OnUnitDead(Unit* unit)
{
    DeadUnits.emplace_back(unit);
    const auto it = std::find_if(Units.begin(), Units.end(), [unit](const Engine::Ref<Unit>& u) { return u.get() == unit; });
    // Erasing in place, rather than swapping with the last entry, keeps the survivors in boarding
    // order.
    if (it != Units.end()) Units.erase(it);
}

int UnitSystem::LivingCrew(const Core::Ship& ship)
{
    if (!ship.HasSystem<UnitSystem>()) return 0;
    const auto& units = ship.GetSystem<UnitSystem>()->Units;
    // Destroyed units stay listed as null, so the list size would overcount: three entries with
    // one destroyed give 2.
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const auto& u) { return u.get() != nullptr; }));
}

} // namespace Velk::Units

FLOTSAM_SHIP_SYSTEM(Velk::Units::UnitSystem, "Velk.Units.UnitSystem", "Velk.Units");
