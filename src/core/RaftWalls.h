#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Velk::Core {

class Raft;
class Ship;

// Marks the rafts of a ship that its other rafts wall in: all eight lattice places round one
// hold counted rafts of the same ship, so something of another ship reaches it only past them.
// Two walled-in rafts of different ships never meet (see Engine::Collider::SetWalledIn): they
// could touch only with each ship already deep inside the other, and there the outer rafts of
// both meet and push the ships apart. That keeps two big ships lying on each other from pairing
// every raft of one with every raft of the other; anything else meets a walled-in raft as before
// (a one-raft boss appearing inside a big ship is pushed out by every raft it lies on).
//
// Read again whenever the ship's roll of counted rafts changes; a raft that leaves the ship
// clears its own mark at once. A ship whose rafts are spread over far more lattice places than
// it has rafts (a hull broken apart) walls none in.
class RaftWalls {
public:
    void Update(const Ship& ship);

private:
    struct Placed {
        Raft* raft;
        std::int64_t x, z;
    };

    std::uint64_t _version = 0;
    bool _read = false;
    std::vector<Placed> _placed;
    // The counted rafts' lattice places over their bounding box, row by row.
    std::vector<char> _held;
    std::vector<Engine::Ref<Raft>> _marked;
};

} // namespace Velk::Core
