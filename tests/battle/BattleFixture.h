#pragma once

#include "core/CoreFixture.h"
#include "support/MakeUnit.h"

#include "battle/BattleSystem.h"
#include "battle/IAgressorLogic.h"
#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "battle/IBattleStats.h"
#include "battle/ICommander.h"
#include "core/AbstractShipSystem.h"
#include "core/Container.h"
#include "core/IDisableSystem.h"
#include "pathfinding/GridRaft.h"
#include "units/IUnitSystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "units/Infantry.h"
#include "units/StaticUnit.h"
#include "units/UnitSystem.h"

#include <string>
#include <vector>

namespace Velk::Battle::Testing {

// The name of the ship a battle system belongs to, "gone" for a destroyed one.
inline std::string NameOf(const BattleSystem* system)
{
    if (system == nullptr || !system->BattleShip) return "gone";
    return system->BattleShip->gameObject()->name;
}

// Health and damage set by the test; alive while `alive` and health is above zero.
class FixedStats : public Core::AbstractShipSystem, public IBattleStats {
public:
    float health = 10.0f;
    float damage = 10.0f;
    bool alive = true;
    float Healty() const override { return health; }
    void SetHealty(float value) override { health = value; }
    float Damage() const override { return damage; }
    void SetDamage(float value) override { damage = value; }
    bool IsAlive() const override { return alive && health > 0.0f; }
};

// Every commander call with the game time it came at and the list as it was.
class CommanderLog : public Core::AbstractShipSystem, public ICommander {
public:
    struct Call {
        std::string kind;
        float time;
        std::vector<std::string> list;
    };
    std::vector<Call> calls;
    void Operate(BattleSystem*, BattleSystemList& list) override { Record("Operate", list); }
    void PreOperate(BattleSystem*, BattleSystemList& list) override { Record("PreOperate", list); }
    int Count(const std::string& kind) const
    {
        int n = 0;
        for (const Call& c : calls) n += c.kind == kind ? 1 : 0;
        return n;
    }

private:
    void Record(const char* kind, const BattleSystemList& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i) names.push_back(NameOf(list[i]));
        calls.push_back({kind, Engine::Time::time(), names});
    }
};

// Start and end notices as "start A>B" / "end A>B" (self > enemy).
class ReciverLog : public Core::AbstractShipSystem, public IBattleStartReciver, public IBattleEndReciver {
public:
    std::vector<std::string> told;
    void BattleStart(BattleSystem* self, BattleSystem* enemy) override
    {
        told.push_back("start " + NameOf(self) + ">" + NameOf(enemy));
    }
    void BattleEnd(BattleSystem* self, BattleSystem* enemy) override
    {
        told.push_back("end " + NameOf(self) + ">" + NameOf(enemy));
    }
};

class Detector : public Core::AbstractShipSystem, public IAgressorLogic {};

// A crew needs somebody to tell about joins.
class JoinCount : public Core::AbstractShipSystem, public Units::IUnitSystem {
public:
    int joined = 0;
    void UnitConnect(Units::Unit*, Core::Raft*) override { ++joined; }
};

class DeathCount : public Core::AbstractShipSystem, public Core::IDisableSystem {
public:
    int told = 0;
    void DisableShip() override { ++told; }
};

// Ships that fight, crews of soldiers built in code the way their templates lay them out, and a
// clean proximity registry for every test.
class BattleFixture : public Core::Testing::CoreFixture {
protected:
    BattleFixture()
    {
        Engine::ProjectSettings::Current().Apply();
    }

    // A ship named `name` carrying `systems` and one raft per offset.
    Core::Ship* MakeNamedShip(const std::string& name, const std::vector<const Core::ShipSystemType*>& systems,
                              const std::vector<Engine::Vector3>& raftOffsets = {Engine::Vector3::zero()},
                              const Engine::Vector3& position = Engine::Vector3::zero(), bool physics = false)
    {
        Core::Ship* ship = MakeShip(systems, raftOffsets, position, physics);
        ship->gameObject()->name = name;
        return ship;
    }

    // The probe ship of the battle-state tests: crew, stats, commander and battle probes, with
    // a detector when `detecting`.
    Core::Ship* MakeProbeShip(const std::string& name, bool detecting, const Engine::Vector3& position = {})
    {
        std::vector<const Core::ShipSystemType*> systems = {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(),
                                                            TypeOf<CommanderLog>(), TypeOf<BattleSystem>(),
                                                            TypeOf<ReciverLog>(), TypeOf<DeathCount>()};
        if (detecting) systems.push_back(TypeOf<Detector>());
        return MakeNamedShip(name, systems, {Engine::Vector3::zero()}, position);
    }

    // The raft grid widens only on joins (and a ship's root wakes before its rafts do, so the
    // grid's own set-up sees none of them): feed it every starting raft, as if each had joined
    // in order.
    static void SpreadGrid(Core::Ship* ship)
    {
        auto* grid = ship->GetSystem<Pathfinding::GridRaft>();
        for (const auto& raft : ship->Rafts) grid->ConnectRaftAction(nullptr, raft.get());
    }

    template <class T = Units::Infantry>
    T* MakeUnit(const Engine::Vector3& position = Engine::Vector3::zero())
    {
        return Engine::Testing::MakeUnit<T>(*scene, position);
    }

    // Boards `count` soldiers onto the ship's rafts, in turn from the first raft.
    std::vector<Units::Unit*> Board(Core::Ship* ship, int count)
    {
        std::vector<Units::Unit*> out;
        auto* crew = ship->GetSystem<Units::UnitSystem>();
        for (int i = 0; i < count; ++i) {
            Core::Raft* raft = ship->Rafts[static_cast<std::size_t>(i) % ship->Rafts.size()].get();
            Units::Unit* unit = MakeUnit(raft->WorldPosition());
            crew->AddUnit(unit, raft);
            out.push_back(unit);
        }
        return out;
    }

    // The raft whose slot the unit holds, or null.
    static Core::Raft* RaftOf(const Core::Ship* ship, const Units::Unit* unit)
    {
        for (const auto& ref : ship->Rafts)
            for (const Core::Container& c : ref->Containers)
                if (&c == unit->CurrentContainer()) return ref.get();
        return nullptr;
    }

    static BattleSystem* BattleOf(const Core::Ship* ship) { return ship->GetSystem<BattleSystem>(); }
    static std::vector<std::string> Names(const BattleSystemList& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) out.push_back(NameOf(list[i]));
        return out;
    }
};

} // namespace Velk::Battle::Testing
