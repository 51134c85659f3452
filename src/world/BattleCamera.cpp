/*
 * Answers the start and end of a battle by writing one radius into the members of the camera group
 * held by the ship's CameraSystem, and keeps no state of its own.
 */
#include "world/BattleCamera.h"

#include "battle/BattleSystem.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/camera/CameraTargetGroup.h"
#include "world/CameraSystem.h"

namespace Velk::World {

void BattleCamera::BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* /*enemy*/)
{
    SetRadius(self, kBattleRadius);
}

void BattleCamera::BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* /*enemy*/)
{
    // While another battle is still in the list the tight radius stays.
    if (self->BattleList.Empty()) SetRadius(self, kNormalRadius);
}

void BattleCamera::SetRadius(Battle::BattleSystem* self, float radius)
{
    Core::Ship* ship = self->BattleShip.get();
    if (ship == nullptr) return;
    Engine::CameraTargetGroup* group = ship->GetSystem<CameraSystem>()->GetGroup();
    if (group == nullptr) return;
    // The radius a member joined with is overwritten: a ship added at 3 goes to 1 in battle and to
    // 5 afterwards.
    for (auto& member : group->m_Targets) member.radius = radius;
}

} // namespace Velk::World

FLOTSAM_SHIP_SYSTEM(Velk::World::BattleCamera, "Velk.World.BattleCamera", "Velk.World");
