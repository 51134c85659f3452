#pragma once

#include "core/CoreFixture.h"
#include "support/MakeUnit.h"

#include "battle/BattleSystem.h"
#include "core/AbstractShipSystem.h"
#include "core/ConnectSystem.h"
#include "core/MovementSystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/ProjectSettings.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "specialization/SpecializationSystem.h"
#include "units/IUnitConnectHandler.h"
#include "units/IUnitSystem.h"
#include "units/Infantry.h"
#include "units/StaticUnit.h"
#include "units/UnitSystem.h"

#include <string>
#include <vector>

namespace Velk::TileSpecialization::Testing {

// Boarding feedback, counted (it must come before the crew system to be found).
class FeedbackCount : public Core::AbstractShipSystem, public Units::IUnitConnectHandler {
public:
    int connects = 0;
    int refusals = 0;
    void OnConnect() override { ++connects; }
    void OnNotConnect() override { ++refusals; }
};

class JoinCount : public Core::AbstractShipSystem, public Units::IUnitSystem {
public:
    int joined = 0;
    void UnitConnect(Units::Unit*, Core::Raft*) override { ++joined; }
};

// Ships that join special rafts the way the game does: the raft-contact dispatcher, the joining
// system first, then the specialization system.
class SpecFixture : public Core::Testing::CoreFixture {
protected:
    SpecFixture()
    {
        Engine::ProjectSettings::Current().Apply();
    }

    Core::Ship* JoiningShip(const std::vector<Engine::Vector3>& rafts = {Engine::Vector3::zero()},
                            const Engine::Vector3& position = {}, bool physics = true)
    {
        Core::Ship* ship = MakeShip({TypeOf<Core::MovementSystem>(), TypeOf<FeedbackCount>(), TypeOf<Core::ConnectSystem>(),
                                     TypeOf<Units::UnitSystem>(), TypeOf<SpecializationSystem>(), TypeOf<JoinCount>()},
                                    rafts, position, physics);
        Step();
        return ship;
    }
    static SpecializationSystem* Specials(const Core::Ship* ship) { return ship->GetSystem<SpecializationSystem>(); }

    // Debris that touches the ship's first raft on its east side and joins.
    void Join(Core::Ship* ship, Core::Raft* debris, int shipRaft = 0)
    {
        ship->OnRaftConnect(ship->Rafts[static_cast<std::size_t>(shipRaft)].get(), debris);
    }

    template <class T = Units::Infantry>
    T* MakeUnit(const Engine::Vector3& position = Engine::Vector3::zero(), Engine::GameObject* parent = nullptr)
    {
        return Engine::Testing::MakeUnit<T>(*scene, position, parent);
    }
};

} // namespace Velk::TileSpecialization::Testing
