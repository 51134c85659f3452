#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {

class Raft;

// Told when a raft of the ship touches a free raft (debris): that raft is being joined.
class IConnectNonInitRaftSystem : public virtual IShipSystem {
public:
    virtual void ConnectRaftAction(Raft* selfRaft, Raft* otherRaft) = 0;
};

} // namespace Velk::Core
