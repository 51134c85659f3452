#include "battle/BattleToUnit.h"

#include "core/Raft.h"
#include "pathfinding/GridRaft.h"
#include "platform/math/Vector3.h"
#include "units/Unit.h"

namespace Velk::Battle {

void BattleToUnit::PushUnitToDir(Units::Unit* unit, Pathfinding::GridRaft* grid, Engine::Vector3 dir)
{
    dir.y = 0.0f;
    dir = dir.normalized();
    const Engine::Vector3 target = unit->LocalPosition() + dir * kPushDistance;
    Core::Raft* raft = grid->NodeFromLocal(target);
    if (raft != nullptr && raft->HasPlace()) raft->PlaceOnRaft(unit);
}

} // namespace Velk::Battle
