#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/RaftLattice.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace Engine {
class Transform;
}

namespace Velk::Core {

class Ship;

// Joins free rafts that touch the ship: snaps each onto the ship's 2-unit lattice next to the
// raft it touched, through that raft's nearest open side (a raft with none takes nothing), closes the sides it now shares with its edge neighbours and plays a short
// pop. Must come first among a ship's joining systems: the others read the joined raft's new
// parent and local position.
class ConnectSystem : public AbstractShipSystem, public IConnectNonInitRaftSystem {
public:
    // Rafts this close (squared, in the ship's frame) are edge neighbours: 4 for the edge
    // neighbours of the 2-unit lattice, 8 for diagonal ones.
    static constexpr float kNeighbourSqrDistance = 4.5f;
    static constexpr float kPopScale = 1.2f;
    // Scale lost per second while the pop settles.
    static constexpr float kPopShrinkRate = 3.0f;

    // Needs a Ship (it appends joined rafts to its list).
    void Init(SystemConsumer* ship) override;
    void ConnectRaftAction(Raft* selfRaft, Raft* otherRaft) override;

    // The join pop: from kPopScale back to exactly 1, shrinking each frame, starting at once.
    static Engine::Routine ResizeOnConnect(Engine::Transform* raft);

private:
    // Closes the facing sides between `joined` and every listed raft that is its edge neighbour,
    // in list order.
    void CheckRaft(Raft& joined);

    Engine::Ref<Ship> _ship;
    RaftLattice _lattice;
};

} // namespace Velk::Core
