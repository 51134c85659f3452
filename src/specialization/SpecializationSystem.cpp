/*
 * Collects the specialization components of joining rafts and passes ship events on to them.
 * ConnectRaftAction fills the two lists that the battle and unit events later walk; join abilities
 * are called on the spot and not kept.
 */
#include "specialization/SpecializationSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameObject.h"
#include "specialization/IBattleSpecialization.h"
#include "specialization/IConnectSpecialization.h"
#include "specialization/IUnitConnectSpecialization.h"

namespace Velk::TileSpecialization {

// The reserved room saves early reallocations and is no limit.
SpecializationSystem::SpecializationSystem()
{
    Battles.reserve(20);
    UnitConnects.reserve(20);
}

void SpecializationSystem::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::Ship>(dynamic_cast<Core::Ship*>(ship));
}

// Listeners are stored before the join abilities run, because an ability may itself bring a unit
// aboard, as a gun raft does, and this raft's own listeners should already be listed then.
void SpecializationSystem::ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* connectedRaft)
{
    Engine::GameObject* raftObject = connectedRaft->gameObject();
    for (IBattleSpecialization* battle : raftObject->GetComponents<IBattleSpecialization>()) Battles.emplace_back(battle);
    for (IUnitConnectSpecialization* unit : raftObject->GetComponents<IUnitConnectSpecialization>())
        UnitConnects.emplace_back(unit);
    for (IConnectSpecialization* join : raftObject->GetComponents<IConnectSpecialization>()) join->OnRaftConnect(selfRaft);
}

void SpecializationSystem::BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy)
{
    // Walks a copy, since a handler that makes a raft join would grow Battles and invalidate the
    // iteration. Rafts added meanwhile hear from the next event on. References to destroyed rafts
    // come back null and are passed over.
    for (const auto& battle : std::vector(Battles))
        if (IBattleSpecialization* b = battle.get()) b->OnBattleStart(self, enemy);
}

void SpecializationSystem::BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy)
{
    for (const auto& battle : std::vector(Battles))
        if (IBattleSpecialization* b = battle.get()) b->OnBattleEnd(self, enemy);
}

void SpecializationSystem::UnitConnect(Units::Unit* unit, Core::Raft* /*raft*/)
{
    for (const auto& listener : std::vector(UnitConnects))
        if (IUnitConnectSpecialization* u = listener.get()) u->OnUnitConnect(unit);
}

} // namespace Velk::TileSpecialization

FLOTSAM_SHIP_SYSTEM(Velk::TileSpecialization::SpecializationSystem, "Velk.TileSpecialization.SpecializationSystem",
                    "Velk.TileSpecialization");
