#pragma once

#include "battle/BattleSystemList.h"
#include "core/AbstractShipSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <memory>

namespace Velk::Core {
class Ship;
}
namespace Velk::Units {
class Unit;
class UnitSystem;
} // namespace Velk::Units

namespace Velk::Battle {

class ICommander;
class IBattleStats;

// A ship's battle state: the enemies it is fighting now. Detection decides when battles start
// and end, the commander how they are fought; this binds the two and tells the ship's battle
// receivers. A detecting ship starts and ends the battle for an opponent that has no detection
// of its own, so both sides always agree.
//
// Needs the crew system, a commander and a stats system added before it. Every battle system
// enters the shared proximity registry when it is initialised; the registry holds it weakly, so
// a destroyed ship simply drops out.
class BattleSystem : public Core::AbstractShipSystem, public std::enable_shared_from_this<BattleSystem> {
public:
    // Seconds between a battle start and the commander's full turn.
    static constexpr float c_timeToMove = 1.3f;

    // Every battle system initialised so far, scanned by proximity detection. Shared by all ships
    // and kept across scene loads (destroyed ships read as gone entries).
    inline static BattleSystemList ShipsBattleSystem;

    Engine::Ref<Core::Ship> BattleShip;
    Units::UnitSystem* BattleUnits = nullptr;
    // The enemies fought now, in order of battle start.
    BattleSystemList BattleList{3};
    ICommander* Commander = nullptr;
    IBattleStats* Stats = nullptr;

    void Init(Core::SystemConsumer* ship) override;

    // The ship's position; zero once the ship object is gone.
    Engine::Vector3 WorldPosition() const;
    // The ship still exists and its stats say it is alive.
    bool IsAlive() const;

    // Starts a battle against enemy unless either side is not alive or enemy is already fought.
    // A receiver-less ship fails with "Now such systems in ship".
    void StartBattle(BattleSystem* enemy);
    // Ends the battle against enemy; the side whose stats say it is not alive is disabled.
    void EndBattle(BattleSystem* enemy);
    // The same for a list entry, which may name a ship destroyed meanwhile: the entry still
    // leaves the list and the receivers are told with a null enemy.
    void EndBattle(const BattleSystemList::Handle& enemy);

    // Waits sec seconds, then gives the commander its full turn with the list as it is then.
    Engine::Routine DelayedOperate(float sec);

    // A crew member drawn uniformly from the crew list; null for an empty crew (or a unit
    // destroyed without dying).
    Units::Unit* RandomUnit() const;
    // The point between two fighting ships that crews are sent towards.
    static Engine::Vector3 Midpoint(const BattleSystem& self, const BattleSystem& enemy)
    {
        return (self.WorldPosition() + enemy.WorldPosition()) * 0.5f;
    }

private:
    // Whether this ship detects its own battles (and so starts and ends its own side).
    bool HasOwnDetection() const;
};

} // namespace Velk::Battle
