#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Velk::Core {
class Raft;
class Ship;
} // namespace Velk::Core

namespace Velk::Units {

class IUnitConnectHandler;
class Unit;

// A ship's crew: the living units in order of boarding, the units that died since the death
// handling last cleared DeadUnits, and the rule by which a raft takes one more unit (a free
// slot). A unit only ever leaves Units by dying.
//
// Units are scene components and are held weakly: a unit destroyed without dying (a scene
// reload) reads as null in these lists.
class UnitSystem : public Core::AbstractShipSystem, public Core::IDisableSystem {
public:
    std::vector<Engine::Ref<Unit>> Units;
    std::vector<Engine::Ref<Unit>> DeadUnits;

    // Remembers the ship and the first boarding-feedback system it has at this moment.
    void Init(Core::SystemConsumer* ship) override;
    // The ship is dead: nobody joins any more.
    void DisableShip() override;

    // Whether `raft` has a free slot. Accepting tells the feedback system OnConnect; refusing
    // tells it OnNotConnect when useSoundNotConnect. `unit` plays no part.
    bool ConnectPredicator(Unit* unit, Core::Raft* raft, bool useSoundNotConnect);
    // Makes `unit` a crew member standing on `raft` (callers check ConnectPredicator first;
    // a full raft throws "You try add placable to full raft"). Ignored once the ship is dead.
    void AddUnit(Unit* unit, Core::Raft* raft);
    // Moves a dead unit from Units to DeadUnits.
    void OnUnitDead(Unit* unit);

    // Living crew members of `ship`: 0 for a ship without a crew system.
    static int LivingCrew(const Core::Ship& ship);

    Core::Ship* OwnerShip() const { return _ship.get(); }
    bool IsEnabled() const { return _enable; }

private:
    IUnitConnectHandler* _connectHandler = nullptr;
    Engine::Ref<Core::Ship> _ship;
    bool _enable = false;
};

} // namespace Velk::Units
