/*
 * Keeps the ship's position markers in _positions and turns them into a block of nodes, one per
 * cell of _bounds. Init gathers the markers found under the ship and builds at once; a joining
 * raft goes through ConnectRaftAction to EnterPosition, which calls CreateGrid only when the
 * bounds widened. Lookups turn a point or a node into a column and row, then index the current
 * block.
 */
#include "pathfinding/Grid.h"

#include "core/Raft.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "pathfinding/IPositionNode.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gizmos.h"

#include <stdexcept>

FLOTSAM_SHIP_SYSTEM(Velk::Pathfinding::Grid, "Velk.Pathfinding.Grid", "Velk.Units.Pathfinding");

namespace Velk::Pathfinding {

void Grid::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
    for (IPositionNode* marker : ship->gameObject()->GetComponentsInChildren<IPositionNode>())
        _positions.emplace_back(marker);
    CreateGrid();
}

void Grid::ConnectRaftAction(Core::Raft*, Core::Raft* otherRaft)
{
    auto* marker = otherRaft->gameObject()->GetComponent<IPositionNode>();
    // A raft without a marker adds no walkable cell and does not widen the bounds either.
    if (marker == nullptr) return;
    EnterPosition(*marker);
}

void Grid::EnterPosition(IPositionNode& marker)
{
    // Markers are held weakly, which only scene components support.
    if (dynamic_cast<Engine::Object*>(&marker) == nullptr)
        throw std::invalid_argument("Grid::EnterPosition: a position marker must be a scene component");
    // Recorded before the bounds are tested, because CreateGrid reads _positions and would
    // otherwise leave the new marker out of the lattice it caused.
    _positions.emplace_back(&marker);
    if (_bounds.Widen(marker.Position())) CreateGrid();
}

void Grid::CreateGrid()
{
    // Must come first: the column and row counts read below size the cell table and the loops.
    _bounds.Resize();
    const int columns = _bounds._gridSizeX;
    const int rows = _bounds._gridSizeY;

    // Which marker each cell gets; a later marker in the same cell replaces an earlier one.
    std::vector<IPositionNode*> cellMarker(static_cast<std::size_t>(columns * rows), nullptr);
    for (const auto& position : _positions) {
        IPositionNode* marker = position.get();
        if (marker == nullptr) continue;
        const auto [column, row] = _bounds.CoordFromLocal(marker->Position());
        cellMarker[static_cast<std::size_t>(column * rows + row)] = marker;
    }

    // Built in a fresh block instead of clearing the old one, so node pointers held by a running
    // search stay valid while it keeps its own share.
    auto nodes = std::make_shared<std::vector<Node>>();
    nodes->reserve(cellMarker.size());
    for (int column = 0; column < columns; ++column) {
        // Nodes are appended in the order of the index column * rows + row: with 2 rows, cell [1,
        // 0] is element 2. Swapping the loops would break At and CellIndex.
        for (int row = 0; row < rows; ++row) {
            if (IPositionNode* marker = cellMarker[static_cast<std::size_t>(column * rows + row)]) {
                nodes->emplace_back(true, marker->Position(), column, row);
            } else {
                // Filler cells sit on the 2-unit raft lattice whatever the cell size.
                nodes->emplace_back(false,
                                    Engine::Vector3(static_cast<float>(2 * (column + _bounds.xmin)), 0.0f,
                                                    static_cast<float>(2 * (row + _bounds.ymin))),
                                    column, row);
            }
        }
    }
    _grid = std::move(nodes);
}

std::pair<int, int> Grid::CoordFromLocal(const Engine::Vector3& worldPosition) const
{
    return _bounds.CoordFromLocal(worldPosition);
}

Node* Grid::NodeFromLocal(const Engine::Vector3& worldPosition) const
{
    if (!_grid) return nullptr;
    const auto [column, row] = _bounds.CoordFromLocal(worldPosition);
    return At(column, row);
}

std::vector<Node*> Grid::GetNeighbours(const Node& node) const
{
    std::vector<Node*> neighbours;
    GetNeighbours(node, neighbours);
    return neighbours;
}

void Grid::GetNeighbours(const Node& node, std::vector<Node*>& neighbours) const
{
    neighbours.clear();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int column = node.gridX + dx;
            const int row = node.gridY + dy;
            // Cells beyond the edge are left out, so a corner node of a 3 by 3 lattice gets three
            // neighbours. The test uses the current bounds, so the node must come from the current
            // lattice.
            if (column >= 0 && column < _bounds._gridSizeX && row >= 0 && row < _bounds._gridSizeY)
                neighbours.push_back(At(column, row));
        }
    }
}

void Grid::OnDraw() const
{
    const Core::SystemConsumer* ship = _ship.get();
    if (!_grid || ship == nullptr) return;
    const Engine::Vector3 origin = ship->transform()->position();
    for (const Node& node : *_grid) {
        Engine::Gizmos::color = node.walkable ? Engine::Color::blue() : Engine::Color::red();
        Engine::Gizmos::DrawCube(origin + node.worldPosition, Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

} // namespace Velk::Pathfinding
