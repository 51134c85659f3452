#pragma once

#include "platform/events/Delegate.h"

namespace Velk::Core {

class Raft;

// A raft (first) reports that it touched another raft (second).
using RaftCollide = Engine::Delegate<void(Raft* selfRaft, Raft* otherRaft)>;

} // namespace Velk::Core
