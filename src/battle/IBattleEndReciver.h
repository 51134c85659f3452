#pragma once

#include "core/IShipSystem.h"

namespace Velk::Battle {

class BattleSystem;

// Told, in order of addition to the ship, that the ship (self) has ended its battle against
// enemy. self's BattleList no longer holds enemy; when it is empty the ship is out of battle.
// enemy is null when the enemy ship was destroyed before its battle could be ended.
class IBattleEndReciver : public virtual Core::IShipSystem {
public:
    virtual void BattleEnd(BattleSystem* self, BattleSystem* enemy) = 0;
};

} // namespace Velk::Battle
