/*
 * Moves crew in battle by giving a unit a place on a nearby raft; WanderNext picks the unit and
 * PushUnitToDir finds the raft.
 */
#include "battle/BattleToUnit.h"

#include "core/Raft.h"
#include "pathfinding/GridRaft.h"
#include "platform/math/Vector3.h"
#include "platform/core/Ref.h"
#include "platform/math/Random.h"
#include "units/Infantry.h"
#include "units/Unit.h"

namespace Velk::Battle {

void BattleToUnit::PushUnitToDir(Units::Unit* unit, Pathfinding::GridRaft* grid, Engine::Vector3 dir)
{
    dir.y = 0.0f;
    // Normalised after flattening, so the step keeps its full length: (3, 9, 4) becomes (0.6, 0,
    // 0.8), a target 1.8 and 2.4 away.
    dir = dir.normalized();
    const Engine::Vector3 target = unit->LocalPosition() + dir * kPushDistance;
    Core::Raft* raft = grid->NodeFromLocal(target);
    if (raft != nullptr && raft->HasPlace()) raft->PlaceOnRaft(unit);
}

void BattleToUnit::WanderNext(std::vector<Engine::Ref<Units::Unit>>& crew, int& cursor, Pathfinding::GridRaft* grid)
{
    if (crew.empty()) return;
    // The modulo also brings back a cursor left over from a larger crew: 6 with 4 units gives 3.
    cursor = (cursor + 1) % static_cast<int>(crew.size());
    Units::Unit* unit = crew[static_cast<std::size_t>(cursor)].get();
    if (unit != nullptr && unit->CurrentTarget() == nullptr && dynamic_cast<Units::Infantry*>(unit) != nullptr &&
        !unit->MoveAction.Holds())
        PushUnitToDir(unit, grid, Engine::Random::onUnitSphere());
}

} // namespace Velk::Battle
