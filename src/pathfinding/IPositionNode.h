#pragma once

namespace Engine {
struct Vector3;
}

namespace Velk::Pathfinding {

// Marks walkable ground: whatever carries one becomes a walkable cell of its ship's grid.
class IPositionNode {
public:
    virtual ~IPositionNode() = default;
    // In the ship's frame.
    virtual Engine::Vector3 Position() const = 0;
};

} // namespace Velk::Pathfinding
