#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IGizmosDraw.h"
#include "pathfinding/LatticeBounds.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <utility>
#include <vector>

namespace Velk::Core {
class Raft;
class SystemConsumer;
} // namespace Velk::Core

namespace Velk::Pathfinding {

// Which raft covers each cell of the ship's bounding rectangle, for battle code that sends a
// unit to the raft at some point of the ship. Same cells and growth rule as Grid, but every
// joined raft counts and cells without a raft stay empty.
class GridRaft : public Core::AbstractShipSystem, public Core::IConnectNonInitRaftSystem, public Core::IGizmosDraw {
public:
    void Init(Core::SystemConsumer* ship) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;

    void CreateGrid();

    // Points in the ship's frame.
    std::pair<int, int> CoordFromLocal(const Engine::Vector3& worldPosition) const;
    // The raft in that cell, or null for an empty cell (callers must test).
    Core::Raft* NodeFromLocal(const Engine::Vector3& worldPosition);

    // Debug overlay: blue cubes on the rafts, a yellow one on the last query point.
    void OnGizmos() override;

    int MaxSize() const { return _bounds.MaxSize(); }
    const LatticeBounds& Bounds() const { return _bounds; }

private:
    // Every raft entered, in order; never shrinks.
    std::vector<Engine::Ref<Core::Raft>> _positions;
    LatticeBounds _bounds;
    // Cell [c, r] is element c * rows + r.
    std::vector<Engine::Ref<Core::Raft>> _grid;
    Engine::Ref<Core::SystemConsumer> _ship;
    Engine::Vector3 _lastCall;
};

} // namespace Velk::Pathfinding
