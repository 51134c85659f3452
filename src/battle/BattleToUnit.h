#pragma once

#include <vector>

namespace Engine {
struct Vector3;
}
namespace Velk::Pathfinding {
class GridRaft;
}
namespace Velk::Units {
class Unit;
}
namespace Engine {
template <class T>
class Ref;
}

namespace Velk::Battle {

// How battle code moves crew: never by walking orders, only by reassigning a unit to a raft of
// its own ship a short step away; the unit then walks to its new slot by itself.
class BattleToUnit {
public:
    // Step length in the ship's frame: one and a half cells of the raft grid.
    static constexpr float kPushDistance = 3.0f;

    // Flattens dir (a difference of world positions, applied unchanged in the ship's frame) and
    // moves unit to a random free slot of the raft kPushDistance away that way, if that cell has
    // a raft with room. A vertical or zero dir aims at the unit's own cell.
    static void PushUnitToDir(Units::Unit* unit, Pathfinding::GridRaft* grid, Engine::Vector3 dir);

    // One beat of the commanders' wandering: the crew cursor moves on by one, and that unit, if it
    // is infantry with no target and no walk under way, is pushed a step in a random direction.
    static void WanderNext(std::vector<Engine::Ref<Units::Unit>>& crew, int& cursor, Pathfinding::GridRaft* grid);
};

} // namespace Velk::Battle
