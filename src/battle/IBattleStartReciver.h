#pragma once

#include "core/IShipSystem.h"

namespace Velk::Battle {

class BattleSystem;

// Told, in order of addition to the ship, that the ship (self) has started a battle against enemy.
class IBattleStartReciver : public virtual Core::IShipSystem {
public:
    virtual void BattleStart(BattleSystem* self, BattleSystem* enemy) = 0;
};

} // namespace Velk::Battle
