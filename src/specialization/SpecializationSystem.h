#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "platform/core/Ref.h"
#include "units/IUnitSystem.h"

#include <vector>

namespace Velk::Core {
class Ship;
}

namespace Velk::TileSpecialization {

class IBattleSpecialization;
class IUnitConnectSpecialization;

// Routes a ship's events to the special rafts it has joined: each raft's specialization
// components are found on the raft's own object the moment it joins (rafts the ship starts with
// are never looked at) and told about the join, about battle starts and ends, and about units
// joining the crew. Goes after the joining system among the ship's join listeners.
class SpecializationSystem : public virtual Core::IShipSystem,
                             public Battle::IBattleStartReciver,
                             public Battle::IBattleEndReciver,
                             public virtual Units::IUnitSystem,
                             public Core::IConnectNonInitRaftSystem {
public:
    // Held weakly: a raft scattered from the ship may be destroyed long before the ship.
    std::vector<Engine::Ref<IBattleSpecialization>> Battles;
    std::vector<Engine::Ref<IUnitConnectSpecialization>> UnitConnects;

    SpecializationSystem();

    void BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(Core::SystemConsumer* ship) override;
    // At every battle end, also while other battles go on.
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* connectedRaft) override;

private:
    bool _isInit = false;
    Engine::Ref<Core::Ship> _ship;
};

} // namespace Velk::TileSpecialization
