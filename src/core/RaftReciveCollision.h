#pragma once

#include "platform/events/Delegate.h"
#include "platform/math/Vector3.h"

namespace Velk::Core {

class Raft;
class RaftSide;

// A side reports a touching raft: the centre of that raft's collider bounds, the side itself,
// and the raft (null when the tagged collider carries none).
using RaftReciveCollision = Engine::Delegate<void(Engine::Vector3 point, RaftSide* side, Raft* otherRaft)>;

} // namespace Velk::Core
