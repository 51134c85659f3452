#pragma once

#include "core/IShipSystem.h"

namespace Velk::Battle {

class BattleSystem;
class BattleSystemList;

// Runs a ship's side of its battles. battleList is self's own BattleList (the live list, not a
// copy), so a commander that keeps it sees every later start and end.
class ICommander : public virtual Core::IShipSystem {
public:
    // 1.3 s after each battle start, and at each battle end.
    virtual void Operate(BattleSystem* self, BattleSystemList& battleList) = 0;
    // At once, when a battle starts.
    virtual void PreOperate(BattleSystem* self, BattleSystemList& battleList) = 0;
};

} // namespace Velk::Battle
