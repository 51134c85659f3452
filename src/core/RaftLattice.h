#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Transform;
}

namespace Velk::Core {

class Raft;

// A grid over a ship's raft list for "which listed rafts lie within reach of this point", so
// finding a joined raft's neighbours does not walk the whole list. Answers are list positions
// in list order, exactly the entries a walk over the whole list would pick, strays included:
// - an entry whose raft sat on the ship (parented to it) when it was indexed goes into the grid
//   cell of its local position; the raft tells the lattice when its parent changes, and the next
//   query then rebuilds the grid from the list (rafts leave a ship when it breaks up, so that is
//   rare);
// - every other entry (a raft that had left, or sat elsewhere) is tested on each query.
// Entries are indexed lazily, on the first query after they were appended.
class RaftLattice {
public:
    RaftLattice();

    // Positions in `rafts` of the live rafts other than `except` whose local position is closer
    // than sqrt(sqrReach) to `local` (sqrReach at most kMaxSqrReach), ascending.
    const std::vector<std::size_t>& Near(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship,
                                         const Engine::Vector3& local, float sqrReach, const Raft* except);

    // A listed raft moved while keeping its parent (a ship raft joined again): the next query
    // rebuilds the grid. Rafts on a ship move in no other way than that and leaving it.
    void Invalidate() { *_stale = true; }

    // Grid cells are this wide, so every raft within reach is in the 3 × 3 cells around a point.
    static constexpr float kCell = 2.25f;
    static constexpr float kMaxSqrReach = kCell * kCell;

private:
    using Key = std::uint64_t;
    static bool CellOf(const Engine::Vector3& p, std::int64_t& x, std::int64_t& z);
    static Key KeyOf(std::int64_t x, std::int64_t z);

    void Index(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship);
    void Clear();

    std::unordered_map<Key, std::vector<std::size_t>> _cells;
    std::vector<std::size_t> _loose;
    std::size_t _indexed = 0;
    // Set by a grid raft whose parent changed; shared with those rafts, which hold it weakly.
    std::shared_ptr<bool> _stale;
    std::vector<std::size_t> _found;
};

} // namespace Velk::Core
