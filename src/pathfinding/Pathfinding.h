#pragma once

#include "core/AbstractShipSystem.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <vector>

namespace Velk::Pathfinding {

class Grid;
class Node;
class PathRequestManager;

// A* over the ship's walkable lattice (8-connected, 10 per straight step and 14 per diagonal,
// no corner rule). A ship needs only this system in its list: it adds the request manager and
// the grid itself. Searches run whole inside one frame; the result goes out on the next.
class Pathfinding : public Core::AbstractShipSystem {
public:
    void Init(Core::SystemConsumer* ship) override;

    // Runs FindPath on the ship's object, so it stops with the ship. False when it cannot run
    // (the ship is inactive or going away): then nothing will report to the request manager.
    bool StartFindPath(const Engine::Vector3& startPos, const Engine::Vector3& targetPos);
    // Searches now, reports to the request manager one frame later. Cut off before that (its
    // ship deactivated or destroyed), it reports a failure as it ends.
    Engine::Routine FindPath(Engine::Vector3 startPos, Engine::Vector3 targetPos);

    // The A* loop itself: true when targetNode was reached, with the route in the parent links.
    // Both nodes must belong to grid's current lattice.
    static bool Search(const Grid& grid, Node& startNode, Node& targetNode);
    // Waypoints from the start towards endNode, endNode's own position excluded.
    static std::vector<Engine::Vector3> RetracePath(const Node* startNode, const Node* endNode);
    // `path` runs from the end towards the start; keeps the node where each new direction begins.
    static std::vector<Engine::Vector3> SimplifyPath(const std::vector<const Node*>& path);
    static int GetDistance(const Node& nodeA, const Node& nodeB);

private:
    Engine::Ref<Core::SystemConsumer> _ship;
    PathRequestManager* _requestManager = nullptr;
    Grid* _grid = nullptr;
};

} // namespace Velk::Pathfinding
