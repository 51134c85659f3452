#pragma once

#include "platform/events/Delegate.h"

namespace Velk::Core {

class Raft;

// A raft of this ship (first) touched another raft (second).
using RaftConnect = Engine::Delegate<void(Raft* selfRaft, Raft* otherRaft)>;

} // namespace Velk::Core
