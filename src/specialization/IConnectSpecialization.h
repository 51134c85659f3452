#pragma once

namespace Velk::Core {
class Raft;
}

namespace Velk::TileSpecialization {

// A special raft's ability that comes with joining a ship.
class IConnectSpecialization {
public:
    virtual ~IConnectSpecialization() = default;
    // The raft carrying this component has joined a ship; raft is the ship's raft it touched.
    virtual void OnRaftConnect(Core::Raft* raft) = 0;
};

} // namespace Velk::TileSpecialization
