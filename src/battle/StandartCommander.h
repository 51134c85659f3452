#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/routines/Routine.h"

namespace Velk::Pathfinding {
class GridRaft;
}
namespace Velk::Units {
class UnitSystem;
}

namespace Velk::Battle {

// A second commander beside the ship's LegacyCommander: at each battle start it sends the crew
// towards the enemy and a second later draws up a battle plan (a target for every unit); while
// the battle lasts it gives a target to one unit without one per physics step. It also lets idle
// soldiers wander. Needs the crew, battle and raft grid systems added before it.
class StandartCommander : public Core::AbstractShipSystem,
                          public IBattleStartReciver,
                          public IBattleEndReciver,
                          public Core::IUpdateableSystem {
public:
    static constexpr float kPlanDelay = 1.0f;
    static constexpr float kWanderInterval = 1.0f;
    // Soldiers farther than this from the midpoint (squared: 4 units) are sent closer by the plan.
    static constexpr float kPlanSqrDistance = 16.0f;

    void Init(Core::SystemConsumer* ship) override;
    void BattleStart(BattleSystem* self, BattleSystem* enemy) override;
    void BattleEnd(BattleSystem* self, BattleSystem* enemy) override;
    void SystemUpdateAction() override;

    Engine::Routine MoveUnit(BattleSystem* self, BattleSystem* enemy);
    void UpdateBattlePlan();
    Engine::Routine RandomInfantryMove();

    bool IsEnabled() const { return _enable; }

private:
    Units::UnitSystem* _unitSystem = nullptr;
    BattleSystem* _selfBS = nullptr;
    Pathfinding::GridRaft* _grid = nullptr;
    bool _enable = false;
    // Shared by the per-step targeting and the wander passes.
    int _checkID = 0;
};

} // namespace Velk::Battle
