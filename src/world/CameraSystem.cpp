#include "world/CameraSystem.h"

#include "battle/BattleSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/core/Time.h"

namespace Velk::World {

void CameraSystem::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    _group = Engine::Ref<Engine::CameraTargetGroup>(Engine::CameraTargetGroup::FindInScene());
    // The ship itself, so the rig follows it from the first frame (not only from its first join)
    // and, the group framing a member's children too, keeps every raft of it in view.
    if (Engine::CameraTargetGroup* group = _group.get(); group != nullptr && ship != nullptr)
        group->AddMember(ship->transform(), 1.0f, kShipRadius);
}

void CameraSystem::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* otherRaft)
{
    Engine::CameraTargetGroup* group = _group.get();
    if (group == nullptr || otherRaft == nullptr) return;
    group->AddMember(otherRaft->transform(), 0.0f, kRaftRadius);
}

void CameraSystem::SystemUpdateAction()
{
    Engine::CameraTargetGroup* group = _group.get();
    if (group == nullptr) return;
    const float step = kFadeInRate * Engine::Time::fixedDeltaTime();
    for (auto& member : group->m_Targets)
        if (member.weight < 1.0f) member.weight += step;
}

void CameraSystem::BattleStart(Battle::BattleSystem* /*self*/, Battle::BattleSystem* enemy)
{
    Engine::CameraTargetGroup* group = _group.get();
    if (group == nullptr || enemy == nullptr) return;
    if (Core::Ship* ship = enemy->BattleShip.get()) group->AddMember(ship->transform(), 0.0f, kEnemyRadius);
}

void CameraSystem::BattleEnd(Battle::BattleSystem* /*self*/, Battle::BattleSystem* enemy)
{
    Engine::CameraTargetGroup* group = _group.get();
    if (group == nullptr || enemy == nullptr) return;
    if (Core::Ship* ship = enemy->BattleShip.get()) group->RemoveMember(ship->transform());
}

} // namespace Velk::World

FLOTSAM_SHIP_SYSTEM(Velk::World::CameraSystem, "Velk.World.CameraSystem", "Velk.World");
