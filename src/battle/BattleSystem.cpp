/*
 * Runs the start and end of battles for one ship. Each change goes through a fixed order: update
 * BattleList, tell the ship's receivers, give the commander its turn, then repeat the change on
 * the enemy's side if that ship has no detection. Membership in BattleList is what stops the
 * mirrored calls from going back and forth. Init also enters the system in the static
 * ShipsBattleSystem list.
 */
#include "battle/BattleSystem.h"

#include "battle/IAgressorLogic.h"
#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "battle/IBattleStats.h"
#include "battle/ICommander.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"
#include "utility/ShipDisplayer.h"

namespace Velk::Battle {

void BattleSystem::Init(Core::SystemConsumer* ship)
{
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    if (asShip == nullptr) throw GameException("BattleSystem can only fight for a Ship");
    BattleUnits = ship->GetSystem<Units::UnitSystem>();
    Commander = ship->GetSystem<ICommander>();
    Stats = ship->GetSystem<IBattleStats>();
    AbstractShipSystem::Init(ship);
    BattleShip = Engine::Ref<Core::Ship>(asShip);

    // Gone ships are dropped here, so the registry does not grow stage after stage.
    for (int i = ShipsBattleSystem.Count() - 1; i >= 0; --i)
        if (ShipsBattleSystem[i] == nullptr) ShipsBattleSystem.RemoveAt(i);
    // The check keeps a second Init from entering the same system twice.
    if (!ShipsBattleSystem.Contains(this)) ShipsBattleSystem.Add(this);
}

Engine::Vector3 BattleSystem::WorldPosition() const
{
    const Core::Ship* ship = BattleShip.get();
    return ship != nullptr ? ship->transform()->position() : Engine::Vector3::zero();
}

bool BattleSystem::IsAlive() const
{
    // The ship first: a gone ship's systems must not be asked anything.
    return BattleShip && Stats != nullptr && Stats->IsAlive();
}

bool BattleSystem::HasOwnDetection() const
{
    const Core::Ship* ship = BattleShip.get();
    return ship != nullptr && ship->HasSystem<IAgressorLogic>();
}

void BattleSystem::StartBattle(BattleSystem* enemy)
{
    if (enemy == nullptr || !enemy->IsAlive() || !IsAlive()) return;
    // Detection never starts a battle twice; refusing it here also keeps two ships without
    // detection from mirroring each other's start forever.
    if (BattleList.Contains(enemy)) return;
    // Listed before anyone is told, so the receivers and the commander already find the new enemy
    // in BattleList.
    BattleList.Add(enemy);
    for (IBattleStartReciver* reciver : BattleShip->GetSystems<IBattleStartReciver>()) reciver->BattleStart(this, enemy);
    Commander->PreOperate(this, BattleList);
    // Each battle start queues its own delayed turn: starts at 0 s and 0.5 s give the commander
    // turns at 1.3 s and 1.8 s.
    BattleShip->StartCoroutine(DelayedOperate(c_timeToMove));
    if (!enemy->HasOwnDetection()) enemy->StartBattle(this);
}

void BattleSystem::EndBattle(BattleSystem* enemy)
{
    if (enemy == nullptr) return;
    EndBattle(enemy->weak_from_this());
}

void BattleSystem::EndBattle(const BattleSystemList::Handle& enemyHandle)
{
    // With the ship gone, its receivers, commander and stats must not be touched, so only the ship
    // displayer's clear check is raised.
    if (!BattleShip) {
        Utility::ShipDisplayer::OnClearCheckEvent.Invoke();
        return;
    }
    if (!BattleList.Contains(enemyHandle)) return;
    // Held for the whole call: the enemy's side is ended through it below.
    const std::shared_ptr<BattleSystem> enemy = enemyHandle.lock();
    Engine::Debug::Log("End battle");
    // Must come before the receivers: some of them test BattleList.Empty() to see whether this was
    // the last battle. It also makes a mirrored EndBattle from the enemy return at the Contains
    // test above.
    BattleList.Remove(enemyHandle);
    for (IBattleEndReciver* reciver : BattleShip->GetSystems<IBattleEndReciver>()) reciver->BattleEnd(this, enemy.get());
    Commander->Operate(this, BattleList);
    if (enemy && !enemy->HasOwnDetection()) enemy->EndBattle(this);
    // Left until last, so the receivers, the commander and the enemy's side are finished before a
    // beaten ship is disabled.
    if (!Stats->IsAlive()) BattleShip->Disable();
}

Engine::Routine BattleSystem::DelayedOperate(float sec)
{
    co_await Engine::WaitForSeconds{sec};
    // The battle may have ended during the wait, so the commander can be handed an empty list.
    Commander->Operate(this, BattleList);
}

Units::Unit* BattleSystem::RandomUnit() const
{
    if (BattleUnits == nullptr || BattleUnits->Units.empty()) return nullptr;
    const int pick = Engine::Random::Range(0, static_cast<int>(BattleUnits->Units.size()));
    return BattleUnits->Units[static_cast<std::size_t>(pick)].get();
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::BattleSystem, "Velk.Battle.BattleSystem", "Velk.Battle");
