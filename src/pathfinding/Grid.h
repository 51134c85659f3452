#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "pathfinding/LatticeBounds.h"
#include "pathfinding/Node.h"
#include "platform/core/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace Velk::Core {
class Raft;
class SystemConsumer;
} // namespace Velk::Core

namespace Velk::Pathfinding {

class IPositionNode;

// The walkable lattice of a ship, in the ship's frame: one walkable node per position marker
// (normally one per raft), filler nodes on every other cell of the ship's bounding rectangle.
//
// The bounds start at the origin cell and grow only from joins, never from the starting
// markers, so the lattice is exact for a ship that starts as one raft at its origin and grows
// by joins. A join that widens the bounds rebuilds the lattice from scratch with new nodes; a
// join inside them is only remembered and enters at the next widening join.
//
// The nodes live in one shared block: a search that is still running keeps the block it
// searched alive through Nodes(), even if a join replaces the lattice meanwhile.
class Grid : public Core::AbstractShipSystem, public Core::IConnectNonInitRaftSystem {
public:
    void Init(Core::SystemConsumer* ship) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;

    void CreateGrid();

    // The parameters are points in the ship's frame, whatever their name says.
    std::pair<int, int> CoordFromLocal(const Engine::Vector3& worldPosition) const;
    // Never null once the ship's grid is built.
    Node* NodeFromLocal(const Engine::Vector3& worldPosition) const;

    // The up to eight cells around `node`, walkable or not, columns outer, rows inner.
    std::vector<Node*> GetNeighbours(const Node& node) const;
    // The same cells into a list the caller reuses (the search calls this once per node).
    void GetNeighbours(const Node& node, std::vector<Node*>& neighbours) const;

    // Debug overlay: a unit cube per cell, blue where walkable, red elsewhere.
    void OnDraw() const;

    int MaxSize() const { return _bounds.MaxSize(); }

    const LatticeBounds& Bounds() const { return _bounds; }
    // Null before the first build. Cell [c, r] is element c * rows + r.
    const std::shared_ptr<std::vector<Node>>& Nodes() const { return _grid; }
    // Index of a node of the current lattice in Nodes(), 0 to MaxSize() - 1.
    int CellIndex(const Node& node) const { return node.gridX * _bounds._gridSizeY + node.gridY; }

    // Records a marker as a join does, without looking for it on a raft. The marker must be a
    // scene component (NodeToRaft).
    void EnterPosition(IPositionNode& marker);

private:
    Node* At(int column, int row) const
    {
        return &(*_grid)[static_cast<std::size_t>(column * _bounds._gridSizeY + row)];
    }

    // Every marker entered, in order; never shrinks. Markers whose rafts were destroyed drop out
    // of later rebuilds.
    std::vector<Engine::Ref<IPositionNode>> _positions;
    LatticeBounds _bounds;
    std::shared_ptr<std::vector<Node>> _grid;
    Engine::Ref<Core::SystemConsumer> _ship;
};

} // namespace Velk::Pathfinding
