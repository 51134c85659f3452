/*
 * Feeds queued route requests to the ship's Pathfinding, one search at a time. RequestPath queues
 * and tries to start; a started search comes back through FinishedProcessingPath, which delivers
 * the result and starts the next. isProcessingPath guards currentPathRequest from being
 * overwritten while its search or callback is still pending.
 */
#include "pathfinding/PathRequestManager.h"

#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "pathfinding/Pathfinding.h"

FLOTSAM_SHIP_SYSTEM(Velk::Pathfinding::PathRequestManager, "Velk.Pathfinding.PathRequestManager",
                    "Velk.Units.Pathfinding");

namespace Velk::Pathfinding {

void PathRequestManager::Init(Core::SystemConsumer* ship)
{
    pathfinding = ship->GetSystem<Pathfinding>();
    AbstractShipSystem::Init(ship);
}

void PathRequestManager::RequestPath(const Engine::Vector3& pathStart, const Engine::Vector3& pathEnd,
                                     PathCallback callback)
{
    pathRequestQueue.emplace(pathStart, pathEnd, std::move(callback));
    TryProcessNext();
}

void PathRequestManager::TryProcessNext()
{
    // A request that cannot start is failed and the loop moves on, so a run of failures empties
    // the queue without recursion.
    while (!isProcessingPath && !pathRequestQueue.empty()) {
        currentPathRequest = std::move(pathRequestQueue.front());
        pathRequestQueue.pop();
        isProcessingPath = true;
        if (pathfinding->StartFindPath(currentPathRequest.pathStart, currentPathRequest.pathEnd)) return;
        // No search started, so none will report: the request fails now.
        Deliver({}, false);
    }
}

void PathRequestManager::FinishedProcessingPath(const std::vector<Engine::Vector3>& path, bool success)
{
    Deliver(path, success);
    // Has to follow Deliver, which clears the busy flag; the other way round the queue would
    // stall.
    TryProcessNext();
}

void PathRequestManager::Deliver(const std::vector<Engine::Vector3>& path, bool success)
{
    // Still busy while the callback runs, so a request made from it queues behind this one.
    if (currentPathRequest.callback) currentPathRequest.callback(path, success);
    isProcessingPath = false;
}

} // namespace Velk::Pathfinding
