#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {

class Raft;

// Told when a raft of the ship touches a raft that belongs to a ship (possibly this one).
class IConnectInitRaftSystem : public virtual IShipSystem {
public:
    virtual void ConnectRaftAction(Raft* selfRaft, Raft* otherRaft) = 0;
};

} // namespace Velk::Core
