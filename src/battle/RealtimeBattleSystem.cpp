/*
 * Finds battles by measuring distance, a little at a time. Each update first tests one entry of
 * the registry shared between ships, then one battle from this detector's own BattleList. The two
 * cursors are separate because the lists differ in length. With five ships registered, a ship
 * coming into range may wait five steps before it is noticed.
 */
#include "battle/RealtimeBattleSystem.h"

#include "battle/BattleSystem.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"

namespace Velk::Battle {

void RealtimeBattleSystem::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
    SelfBattleSystem = ship->GetSystem<BattleSystem>();
    AbstractShipSystem::Init(ship);
    _isEnable = true;
}

void RealtimeBattleSystem::SystemUpdateAction()
{
    if (!_isEnable) return;
    NewBattleFind();
    OldBattleCheck();
}

void RealtimeBattleSystem::NewBattleFind()
{
    BattleSystemList& registry = BattleSystem::ShipsBattleSystem;
    if (registry.Empty()) return;
    const int index = registry.Advance(_searchID);
    BattleSystem* candidate = registry[index];
    if (candidate == nullptr) {
        // A destroyed ship: drop it; the cursor carries on modulo the shorter list.
        registry.RemoveAt(index);
        // The entry that moved into this place is left for a later step.
        return;
    }
    if (candidate == SelfBattleSystem || !SelfBattleSystem->IsAlive() || BattleList.Contains(candidate)) return;
    const float sqrDistance = (candidate->WorldPosition() - SelfBattleSystem->WorldPosition()).sqrMagnitude();
    // Squares are compared to avoid a root. At a radius of 10, a squared distance of exactly 100
    // starts nothing here, yet keeps a running battle going in OldBattleCheck, so a ship on the
    // edge does not flicker between the two.
    if (sqrDistance < BattleRadious * BattleRadious) {
        // Listed before the start, so whatever StartBattle calls already finds the battle here.
        BattleList.Add(candidate);
        SelfBattleSystem->StartBattle(candidate);
    }
}

void RealtimeBattleSystem::OldBattleCheck()
{
    if (BattleList.Empty()) return;
    const int index = BattleList.Advance(_checkID);
    const BattleSystem* enemy = BattleList[index];
    if (enemy != nullptr && enemy->IsAlive() && SelfBattleSystem->IsAlive()) {
        const float sqrDistance = (enemy->WorldPosition() - SelfBattleSystem->WorldPosition()).sqrMagnitude();
        if (sqrDistance <= BattleRadious * BattleRadious) return;
    }
    // The handle must be read before RemoveAt shifts the list; it can stand for a destroyed enemy
    // too.
    const BattleSystemList::Handle handle = BattleList.HandleAt(index);
    BattleList.RemoveAt(index);
    SelfBattleSystem->EndBattle(handle);
}

void RealtimeBattleSystem::DisableShip()
{
    _isEnable = false;
    BattleSystem::ShipsBattleSystem.Clear();
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::RealtimeBattleSystem, "Velk.Battle.RealtimeBattleSystem", "Velk.Battle");
