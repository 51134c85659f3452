/*
 * Keeps a flat table of raft references over the cells of _bounds, so finding the raft at a point
 * takes one index calculation. Init collects the rafts under the ship and builds the table; later
 * joins rebuild it only when they widen the bounds.
 */
#include "pathfinding/GridRaft.h"

#include "core/Raft.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gizmos.h"

FLOTSAM_SHIP_SYSTEM(Velk::Pathfinding::GridRaft, "Velk.Pathfinding.GridRaft", "Velk.Units.Pathfinding");

namespace Velk::Pathfinding {

void GridRaft::Init(Core::SystemConsumer* ship)
{
    _ship = Engine::Ref<Core::SystemConsumer>(ship);
    for (Core::Raft* raft : ship->gameObject()->GetComponentsInChildren<Core::Raft>()) _positions.emplace_back(raft);
    CreateGrid();
}

void GridRaft::ConnectRaftAction(Core::Raft*, Core::Raft* otherRaft)
{
    // Recorded even when the bounds stay the same; such a raft enters the table at the next
    // rebuild.
    _positions.emplace_back(otherRaft);
    if (_bounds.Widen(otherRaft->Position())) CreateGrid();
}

void GridRaft::CreateGrid()
{
    _bounds.Resize();
    // Every cell is reset to an empty reference, so nothing from the previous layout survives at
    // an index that now means another cell.
    _grid.assign(static_cast<std::size_t>(_bounds.MaxSize()), Engine::Ref<Core::Raft>());
    for (const auto& position : _positions) {
        Core::Raft* raft = position.get();
        if (raft == nullptr) continue;
        const auto [column, row] = _bounds.CoordFromLocal(raft->Position());
        // Two rafts in one cell leave the later one in _positions as the answer.
        _grid[static_cast<std::size_t>(column * _bounds._gridSizeY + row)] = position;
    }
}

std::pair<int, int> GridRaft::CoordFromLocal(const Engine::Vector3& worldPosition) const
{
    return _bounds.CoordFromLocal(worldPosition);
}

Core::Raft* GridRaft::NodeFromLocal(const Engine::Vector3& worldPosition)
{
    // Remembered before any early return, so the overlay also shows queries that found no raft.
    _lastCall = worldPosition;
    if (_grid.empty()) return nullptr;
    const auto [column, row] = _bounds.CoordFromLocal(worldPosition);
    return _grid[static_cast<std::size_t>(column * _bounds._gridSizeY + row)].get();
}

void GridRaft::OnGizmos()
{
    const Core::SystemConsumer* ship = _ship.get();
    if (ship == nullptr) return;
    const Engine::Vector3 origin = ship->transform()->position();
    const Engine::Vector3 unit(1.0f, 1.0f, 1.0f);
    Engine::Gizmos::color = Engine::Color::blue();
    for (const auto& cell : _grid)
        if (const Core::Raft* raft = cell.get()) Engine::Gizmos::DrawCube(origin + raft->Position(), unit);
    Engine::Gizmos::color = Engine::Color::yellow();
    Engine::Gizmos::DrawCube(origin + _lastCall, unit);
}

} // namespace Velk::Pathfinding
