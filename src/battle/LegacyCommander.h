#pragma once

#include "battle/BattleSystemList.h"
#include "battle/ICommander.h"
#include "core/AbstractShipSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/routines/Routine.h"
#include "units/IUnitSystem.h"

#include <vector>

namespace Velk::Pathfinding {
class GridRaft;
}
namespace Velk::Units {
class UnitSystem;
}

namespace Velk::Battle {

class IBattleStats;

// The ship's commander: applies the damage of a battle (every physics step the ship's own
// health falls by a share of each enemy's damage), gives the crew attack targets on the enemy
// ships and lets idle soldiers wander about the deck. Needs the crew, stats and raft grid
// systems added before it; the battle system, which looks it up, comes after it.
class LegacyCommander : public Core::AbstractShipSystem,
                        public ICommander,
                        public Core::IUpdateableSystem,
                        public virtual Units::IUnitSystem {
public:
    // Share of an enemy's damage lost per second of battle.
    static constexpr float kDamageShare = 0.2f;
    static constexpr float kWanderInterval = 1.0f;

    void Init(Core::SystemConsumer* ship) override;
    // Battle start: every unit not already attacking is sent towards the fight.
    void PreOperate(BattleSystem* self, BattleSystemList& battleList) override;
    // Takes over the list as it is now: damage runs while it holds anybody; an empty list
    // stands the crew down.
    void Operate(BattleSystem* self, BattleSystemList& battleList) override;
    void SystemUpdateAction() override;
    // Frees a unit's slot when it dies.
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;

    // For the ship's whole life, once a second: targets for the crew while in battle, and one
    // idle soldier sent a step in a random direction.
    Engine::Routine RandomInfantryMove();

    bool IsEnabled() const { return _enable; }

private:
    // Gives every unit that is not attacking a random unit of its enemy (unit i fights
    // battleList[i modulo count]) as its target.
    void AssignTargets(const BattleSystemList& battleList);

    Units::UnitSystem* _unitSystem = nullptr;
    Pathfinding::GridRaft* _grid = nullptr;
    // The enemies whose damage is taken, as of the last Operate. Held weakly: an enemy ship
    // destroyed meanwhile no longer counts.
    std::vector<BattleSystemList::Handle> _enemesStats;
    IBattleStats* _selfStats = nullptr;
    bool _enable = false;
    bool _player = false;
    float _damage = 0.0f;
    int _checkID = 0;
    // The battle system's own list, from the first Operate on.
    const BattleSystemList* _battleList = nullptr;
};

} // namespace Velk::Battle
