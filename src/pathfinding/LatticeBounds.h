#pragma once

#include <utility>

namespace Engine {
struct Vector3;
}

namespace Velk::Pathfinding {

// The cell geometry the ship's walkable grid and raft grid share: square cells of
// _nodeDiameter over the ship's local x (columns) and z (rows), covering the rectangle of cell
// coordinates xmin..xmax by ymin..ymax. Bounds only grow, and only through Widen.
class LatticeBounds {
public:
    int xmin = 0;
    int xmax = 0;
    int ymin = 0;
    int ymax = 0;
    float _nodeDiameter = 2.0f;
    // Zero until the first Resize.
    int _gridSizeX = 0;
    int _gridSizeY = 0;

    // Takes the lattice size from the current bounds.
    void Resize();
    int MaxSize() const { return _gridSizeX * _gridSizeY; }

    // (column, row) of a point in the ship's frame. Halves round to even and points off the
    // lattice clamp to its edge cells, so every answer indexes the lattice.
    std::pair<int, int> CoordFromLocal(const Engine::Vector3& localPosition) const;

    // Stretches the bounds towards a newly joined point (x then z, each on one side only).
    // True when the point lay outside the bounds as they were, which is when the lattice has
    // to be rebuilt; a point inside them waits for the next rebuild.
    bool Widen(const Engine::Vector3& localPosition);
};

} // namespace Velk::Pathfinding
