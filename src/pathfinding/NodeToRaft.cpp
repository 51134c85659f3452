/*
 * Answers with a raft's local position, read from the bound transform or, while none is bound,
 * from the component's own, so Position already works before Awake.
 */
#include "pathfinding/NodeToRaft.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Vector3.h"

FLOTSAM_COMPONENT(Velk::Pathfinding::NodeToRaft, "Velk.Pathfinding.NodeToRaft");

namespace Velk::Pathfinding {

Engine::Vector3 NodeToRaft::Position() const
{
    const Engine::Transform* bound = _transform.get();
    return bound != nullptr ? bound->localPosition() : transform()->localPosition();
}

void NodeToRaft::Reset() { _transform = Engine::Ref<Engine::Transform>(transform()); }

void NodeToRaft::Awake()
{
    if (!_transform) Reset();
}

} // namespace Velk::Pathfinding
