#pragma once

#include "core/AbstractShipSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <functional>

namespace Velk::Core {
class Raft;
class Ship;
class SystemConsumer;
} // namespace Velk::Core

namespace Velk::Pathfinding {

class Grid;

// The ship's raft nearest to a world point among those a condition accepts, remembering the last
// answer for queries that stay within one unit of the last point.
class FindClosestRaftSystem : public Core::AbstractShipSystem {
public:
    // Asked about one raft at a time, never about a missing one.
    using Predicator = std::function<bool(Core::Raft*)>;

    // Needs the ship's Grid already added ("No such system in ship" otherwise).
    void Init(Core::SystemConsumer* ship) override;

    // The ship's first raft is the fallback: it comes back when no raft is both accepted and
    // nearer, even if it fails the condition itself. Null only for a ship without rafts.
    Core::Raft* GetClosestRaft(const Engine::Vector3& point, const Predicator& predicator);

    Grid* ShipGrid() const { return _grid; }

private:
    Engine::Ref<Core::Ship> _ship;
    Grid* _grid = nullptr;
    Engine::Vector3 _lastPoint;
    Engine::Ref<Core::Raft> _lastRaft;
};

} // namespace Velk::Pathfinding
