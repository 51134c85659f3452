#pragma once

#include "core/CoreFixture.h"
#include "support/MakeUnit.h"

#include "core/AbstractShipSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/animation/Animator.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "units/IUnitConnectHandler.h"
#include "units/IUnitSystem.h"
#include "units/Infantry.h"
#include "units/StaticUnit.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Velk::Units::Testing {

// A ship's boarding feedback, counted.
class CountingFeedback : public Core::AbstractShipSystem, public IUnitConnectHandler {
public:
    int connects = 0;
    int refusals = 0;
    void OnConnect() override { ++connects; }
    void OnNotConnect() override { ++refusals; }
};

// Every unit that joined the crew, with its raft, in order.
class JoinLog : public Core::AbstractShipSystem, public IUnitSystem {
public:
    std::vector<std::pair<Unit*, Core::Raft*>> joined;
    void UnitConnect(Unit* unit, Core::Raft* raft) override { joined.emplace_back(unit, raft); }
};

// Ships with a crew (feedback, crew system, join listener) and soldiers built in code the way
// their templates lay them out: an animator, a boarding trigger on the "Unit" layer and the unit.
class UnitsFixture : public Core::Testing::CoreFixture {
protected:
    UnitsFixture()
    {
        // CoreFixture starts from the engine's bare layer names; units need the project's.
        Engine::ProjectSettings::Current().Apply();
    }

    Core::Ship* MakeCrewShip(const std::vector<Engine::Vector3>& raftOffsets = {Engine::Vector3::zero()},
                             const Engine::Vector3& position = Engine::Vector3::zero(), bool physics = false)
    {
        Core::Ship* ship = MakeShip({TypeOf<CountingFeedback>(), TypeOf<UnitSystem>(), TypeOf<JoinLog>()}, raftOffsets,
                                    position, physics);
        return ship;
    }
    static UnitSystem* Crew(const Core::Ship* ship) { return ship->GetSystem<UnitSystem>(); }
    static CountingFeedback* Feedback(const Core::Ship* ship) { return ship->GetSystem<CountingFeedback>(); }
    static JoinLog* Joins(const Core::Ship* ship) { return ship->GetSystem<JoinLog>(); }

    template <class T = Infantry>
    T* MakeUnit(const Engine::Vector3& position = Engine::Vector3::zero(), Engine::GameObject* parent = nullptr)
    {
        return Engine::Testing::MakeUnit<T>(*scene, position, parent);
    }

    // A raft with exactly `slots` of the default four containers.
    static void KeepSlots(Core::Raft* raft, std::size_t slots) { raft->Containers.resize(slots); }

    static int Count(const Engine::Animator* animator, Engine::Animator::CallKind kind, const std::string& name)
    {
        return static_cast<int>(std::count_if(animator->History().begin(), animator->History().end(),
                                              [&](const Engine::Animator::Call& c) { return c.kind == kind && c.name == name; }));
    }

    // Whether the next death draw sends a soldier overboard (the draw itself is left in place).
    static bool NextDeathFalls()
    {
        const Engine::RandomState saved = Engine::Random::State();
        const bool falls = Engine::Random::value() > 0.5f;
        Engine::Random::SetState(saved);
        return falls;
    }
    // Draws until the next death draw gives the wanted outcome.
    static void ArrangeDeath(bool falls)
    {
        while (NextDeathFalls() != falls) Engine::Random::value();
    }
};

} // namespace Velk::Units::Testing
