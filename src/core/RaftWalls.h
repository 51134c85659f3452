#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <unordered_set>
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
// clears its own mark at once.
class RaftWalls {
public:
    void Update(const Ship& ship);

private:
    static std::uint64_t Place(std::int64_t x, std::int64_t z);

    std::uint64_t _version = 0;
    bool _read = false;
    std::unordered_set<std::uint64_t> _places;
    std::vector<Engine::Ref<Raft>> _marked;
};

} // namespace Velk::Core
