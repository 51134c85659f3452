#pragma once

#include "pathfinding/IPositionNode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Velk::Pathfinding {

// Put on a raft's object to make the raft walkable ground. A joined raft is a direct child of
// its ship, so the raft's local position is its place in the ship's frame.
class NodeToRaft : public Engine::Component, public IPositionNode {
public:
    Engine::Vector3 Position() const override;

    // Authoring reset: binds the marker to its own object's transform.
    void Reset();
    // A marker made in code (or from a template that did not bind it) gets its own transform.
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> _transform;
};

} // namespace Velk::Pathfinding
