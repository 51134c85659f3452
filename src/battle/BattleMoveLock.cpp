/*
 * Holds a ship still during battle through two switches, its own MovementSystem and the static
 * GlobalLock, and releases both when the ship's BattleList is empty.
 */
#include "battle/BattleMoveLock.h"

#include "battle/BattleSystem.h"
#include "core/MovementSystem.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"

namespace Velk::Battle {

void BattleMoveLock::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    _movement = ship->GetSystem<Core::MovementSystem>();
}

void BattleMoveLock::BattleStart(BattleSystem* /*self*/, BattleSystem* /*enemy*/)
{
    _movement->SetEnable(false);
    Core::MovementSystem::GlobalLock = true;
}

void BattleMoveLock::BattleEnd(BattleSystem* self, BattleSystem* /*enemy*/)
{
    // The ended enemy has already left the list at this point, so any remaining entry is another
    // fight still going on.
    if (!self->BattleList.Empty()) return;
    Core::MovementSystem::GlobalLock = false;
    _movement->SetEnable(true);
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::BattleMoveLock, "Velk.Battle.BattleMoveLock", "Velk.Battle");
