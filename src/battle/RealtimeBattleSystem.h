#pragma once

#include "battle/BattleSystemList.h"
#include "battle/IAgressorLogic.h"
#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Battle {

class BattleSystem;

// Proximity detection: a battle starts when a registered ship comes strictly within
// BattleRadious and goes on up to and including it; it ends beyond it or when a side is not
// alive. Each physics step looks at one registry entry and one battle, cycling through both, so
// the cost per step does not grow with the number of ships. Needs the ship's BattleSystem added
// before it.
class RealtimeBattleSystem : public Core::AbstractShipSystem,
                             public Core::IUpdateableSystem,
                             public Core::IDisableSystem,
                             public IAgressorLogic {
public:
    BattleSystem* SelfBattleSystem = nullptr;
    float BattleRadious = 10.0f;
    // The battles this detector started and has not ended yet.
    BattleSystemList BattleList;

    void Init(Core::SystemConsumer* ship) override;
    void SystemUpdateAction() override;
    void NewBattleFind();
    void OldBattleCheck();
    // Stops detecting and empties the shared registry for every ship.
    void DisableShip() override;

private:
    Engine::Ref<Core::SystemConsumer> _ship;
    int _searchID = 0;
    int _checkID = 0;
    bool _isEnable = false;
};

} // namespace Velk::Battle
