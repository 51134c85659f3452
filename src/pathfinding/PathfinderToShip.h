#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Pathfinding {

class Grid;

// Put on a ship's object to see its walkable lattice in a debug view.
class PathfinderToShip : public Engine::Behaviour {
public:
    // First frame: takes the Grid of the Ship on this object ("No such system in ship" if the
    // ship has none).
    void Start() override;
    // Debug drawing hook; draws nothing until Start found the grid.
    void OnDrawGizmos() const;

    Grid* ShipGrid() const { return _grid; }

private:
    // Owned by the ship on this same object, so it lives as long as this component.
    Grid* _grid = nullptr;
};

} // namespace Velk::Pathfinding
