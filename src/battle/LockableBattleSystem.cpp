/*
 * Turns contact between rafts into battles and polls for their end. ConnectRaftAction rejects
 * contacts that cannot open a battle, then takes the steering from both ships, sets them drifting
 * apart and starts the battle. From then on SystemUpdateAction checks one listed battle per step
 * and ends it when either side is dead or the enemy is gone. BattleList holds just what this
 * detector started, apart from the battle system's own list.
 */
#include "battle/LockableBattleSystem.h"

#include "battle/BattleSystem.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Velk::Battle {

void LockableBattleSystem::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
    SelfBattleSystem = ship->GetSystem<BattleSystem>();
    AbstractShipSystem::Init(ship);
    _isEnable = true;
}

void LockableBattleSystem::SystemUpdateAction()
{
    if (_isEnable) OldBattleCheck();
}

void LockableBattleSystem::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* otherRaft)
{
    Core::Ship* other = otherRaft != nullptr ? otherRaft->GetComponentInParent<Core::Ship>() : nullptr;
    // Rafts of the same ship touch too, and a raft may belong to no ship.
    if (other == nullptr || other == _ship.get()) return;
    BattleSystem* enemy = other->GetSystem<BattleSystem>();
    // Asks the battle system's list, not this detector's, so further rafts touching, or a battle
    // begun another way, do not start it twice.
    if (SelfBattleSystem->BattleList.Contains(enemy)) return;
    // A wreck still afloat (or this ship going down) has no battle to start: locking the steering
    // for it would never be undone, as only a battle's end gives it back.
    if (!enemy->IsAlive() || !SelfBattleSystem->IsAlive()) return;

    auto* enemyMovement = other->GetSystem<Core::MovementSystem>();
    auto* ownMovement = _ship->GetSystem<Core::MovementSystem>();
    enemyMovement->SetEnable(false);
    ownMovement->SetEnable(false);
    // From the enemy towards this ship.
    const Engine::Vector3 d = (SelfBattleSystem->WorldPosition() - enemy->WorldPosition()).normalized();
    // With the enemy at x = 0 and this ship at x = 4, d is (1, 0, 0): the enemy leaves at -3 along
    // x and this ship at +3.
    enemyMovement->SetVelocity(d * -kPushSpeed);
    ownMovement->SetVelocity(d * kPushSpeed);

    BattleList.Add(enemy);
    SelfBattleSystem->StartBattle(enemy);
}

void LockableBattleSystem::OldBattleCheck()
{
    if (BattleList.Empty()) return;
    const int index = BattleList.Advance(_checkID);
    const BattleSystem* enemy = BattleList[index];
    if (enemy != nullptr && enemy->IsAlive() && SelfBattleSystem->IsAlive()) return;
    // Taken before the removal, after which the index no longer means this battle. A handle also
    // serves for an enemy already destroyed, where the plain pointer is null.
    const BattleSystemList::Handle handle = BattleList.HandleAt(index);
    BattleList.RemoveAt(index);
    SelfBattleSystem->EndBattle(handle);
}

void LockableBattleSystem::DisableShip()
{
    _isEnable = false;
    // Goes through a snapshot, so changes to the list while battles end cannot upset the loop.
    for (const BattleSystemList::Handle& handle : BattleList.Snapshot()) {
        const std::shared_ptr<BattleSystem> enemy = handle.lock();
        if (!enemy) continue;
        SelfBattleSystem->EndBattle(enemy.get());
        enemy->EndBattle(SelfBattleSystem);
        Engine::Debug::Log("End battle bc death");
    }
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::LockableBattleSystem, "Velk.Battle.LockableBattleSystem", "Velk.Battle");
