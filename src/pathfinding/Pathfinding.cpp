#include "pathfinding/Pathfinding.h"

#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "pathfinding/Grid.h"
#include "pathfinding/Heap.h"
#include "pathfinding/Node.h"
#include "pathfinding/PathRequestManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

FLOTSAM_SHIP_SYSTEM(Velk::Pathfinding::Pathfinding, "Velk.Pathfinding.Pathfinding", "Velk.Units.Pathfinding");

namespace Velk::Pathfinding {

namespace {
// Lives in the search routine's frame. A routine stopped with its ship ends without running
// on, so the failure is reported as the frame goes; the manager would otherwise stay busy with
// a request nobody answers, and the ship would never get another route.
class CutOffReport {
public:
    CutOffReport(Engine::Ref<Core::SystemConsumer> ship, PathRequestManager* manager)
        : _ship(std::move(ship)), _manager(manager)
    {
    }
    CutOffReport(const CutOffReport&) = delete;
    CutOffReport& operator=(const CutOffReport&) = delete;
    ~CutOffReport()
    {
        // A gone ship took its manager (and the callers' interest) with it.
        if (_reported || !_ship) return;
        try {
            _manager->FinishedProcessingPath({}, false);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Path callback failed while its search was cut off: ") + e.what());
        }
    }
    void MarkReported() { _reported = true; }

private:
    Engine::Ref<Core::SystemConsumer> _ship;
    PathRequestManager* _manager;
    bool _reported = false;
};
} // namespace

void Pathfinding::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
    AbstractShipSystem::Init(ship);
    // The manager looks this system up in its own Init, which works because we are already held.
    _requestManager = ship->AddSystem<PathRequestManager>();
    _grid = ship->AddSystem<Grid>();
}

bool Pathfinding::StartFindPath(const Engine::Vector3& startPos, const Engine::Vector3& targetPos)
{
    Core::SystemConsumer* ship = _ship.get();
    // Checked here rather than left to the scene, which would refuse with an error in the log.
    if (ship == nullptr || ship->IsDestroying() || !ship->gameObject()->activeInHierarchy()) return false;
    return static_cast<bool>(ship->StartCoroutine(FindPath(startPos, targetPos)));
}

Engine::Routine Pathfinding::FindPath(Engine::Vector3 startPos, Engine::Vector3 targetPos)
{
    CutOffReport cutOff(_ship, _requestManager);
    std::vector<Engine::Vector3> waypoints;
    bool pathSuccess = false;
    // A join during the wait may replace the lattice; the route is read from the one searched.
    const std::shared_ptr<std::vector<Node>> searched = _grid->Nodes();
    Node* startNode = _grid->NodeFromLocal(startPos);
    Node* targetNode = _grid->NodeFromLocal(targetPos);
    if (startNode != nullptr && targetNode != nullptr && startNode->walkable && targetNode->walkable)
        pathSuccess = Search(*_grid, *startNode, *targetNode);

    co_await Engine::NextFrame{};

    if (pathSuccess) waypoints = RetracePath(startNode, targetNode);
    cutOff.MarkReported();
    _requestManager->FinishedProcessingPath(waypoints, pathSuccess);
}

bool Pathfinding::Search(const Grid& grid, Node& startNode, Node& targetNode)
{
    Heap<Node> openSet(grid.MaxSize());
    // Every node of one search is a cell of the same lattice, so a flag per cell is the closed set.
    std::vector<std::uint8_t> closedSet(static_cast<std::size_t>(grid.MaxSize()), 0);
    std::vector<Node*> neighbours;
    neighbours.reserve(8);

    // The start keeps whatever costs an earlier search left on it; only differences matter.
    openSet.Add(&startNode);
    while (openSet.Count() > 0) {
        Node* current = openSet.RemoveFirst();
        closedSet[static_cast<std::size_t>(grid.CellIndex(*current))] = 1;
        if (current == &targetNode) return true;

        grid.GetNeighbours(*current, neighbours);
        for (Node* neighbour : neighbours) {
            if (!neighbour->walkable || closedSet[static_cast<std::size_t>(grid.CellIndex(*neighbour))] != 0)
                continue;
            const int newCost = current->gCost + GetDistance(*current, *neighbour);
            const bool open = openSet.Contains(neighbour);
            if (newCost < neighbour->gCost || !open) {
                neighbour->gCost = newCost;
                neighbour->hCost = GetDistance(*neighbour, targetNode);
                neighbour->parent = current;
                if (!open) {
                    openSet.Add(neighbour);
                } else {
                    openSet.UpdateItem(neighbour);
                }
            }
        }
    }
    return false;
}

std::vector<Engine::Vector3> Pathfinding::RetracePath(const Node* startNode, const Node* endNode)
{
    std::vector<const Node*> path;
    // A chain that never reaches the start (nodes of another search) ends at its first null link.
    for (const Node* current = endNode; current != nullptr && current != startNode; current = current->parent)
        path.push_back(current);
    std::vector<Engine::Vector3> waypoints = SimplifyPath(path);
    std::reverse(waypoints.begin(), waypoints.end());
    return waypoints;
}

std::vector<Engine::Vector3> Pathfinding::SimplifyPath(const std::vector<const Node*>& path)
{
    std::vector<Engine::Vector3> waypoints;
    int oldX = 0;
    int oldY = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int dirX = path[i - 1]->gridX - path[i]->gridX;
        const int dirY = path[i - 1]->gridY - path[i]->gridY;
        if (dirX != oldX || dirY != oldY) waypoints.push_back(path[i]->worldPosition);
        oldX = dirX;
        oldY = dirY;
    }
    return waypoints;
}

int Pathfinding::GetDistance(const Node& nodeA, const Node& nodeB)
{
    const int dx = std::abs(nodeA.gridX - nodeB.gridX);
    const int dy = std::abs(nodeA.gridY - nodeB.gridY);
    if (dx > dy) return 14 * dy + 10 * (dx - dy);
    return 14 * dx + 10 * (dy - dx);
}

} // namespace Velk::Pathfinding
