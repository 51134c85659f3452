#pragma once

#include "core/AbstractShipSystem.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <queue>
#include <vector>

namespace Velk::Pathfinding {

class Pathfinding;

// Serves a ship's route requests one at a time, in the order they came: a request waits until
// the previous one's callback has run. Added by Pathfinding, which it needs.
class PathRequestManager : public Core::AbstractShipSystem {
public:
    // Waypoints in the ship's frame, from start towards the end, and whether a route was found.
    using PathCallback = std::function<void(const std::vector<Engine::Vector3>& path, bool success)>;

    struct PathRequest {
        Engine::Vector3 pathStart;
        Engine::Vector3 pathEnd;
        PathCallback callback;

        PathRequest() = default;
        PathRequest(const Engine::Vector3& _start, const Engine::Vector3& _end, PathCallback _callback)
            : pathStart(_start), pathEnd(_end), callback(std::move(_callback))
        {
        }
    };

    // Throws "No such system in ship" when the ship has no Pathfinding.
    void Init(Core::SystemConsumer* ship) override;

    // Points in the ship's frame; the callback runs one frame after the search starts, or at once
    // with a failure when the ship is inactive and cannot search.
    void RequestPath(const Engine::Vector3& pathStart, const Engine::Vector3& pathEnd, PathCallback callback);
    void TryProcessNext();
    // The search's report: delivers it to the current request and starts the next one.
    void FinishedProcessingPath(const std::vector<Engine::Vector3>& path, bool success);

    bool IsProcessingPath() const { return isProcessingPath; }

private:
    void Deliver(const std::vector<Engine::Vector3>& path, bool success);

    std::queue<PathRequest> pathRequestQueue;
    PathRequest currentPathRequest;
    Pathfinding* pathfinding = nullptr;
    bool isProcessingPath = false;
};

} // namespace Velk::Pathfinding
