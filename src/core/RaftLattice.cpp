/*
 * Finds the rafts within a short reach of a point in the ship's frame without measuring each one.
 * Near first calls Index, which adds the list entries from _indexed on, or starts over when a
 * watched raft changed parent or the list shrank. It then measures the rafts in the nine cells
 * around the point and the loose entries. An indexed raft must keep its local position and its
 * place in the list, as its cell is not worked out again.
 */
#include "core/RaftLattice.h"

#include "core/Raft.h"
#include "platform/core/Assert.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Velk::Core {

namespace {
// Far beyond any sea; positions out there (or not finite) are tested on every query instead.
constexpr float kGridLimit = 1.0e5f;
} // namespace

RaftLattice::RaftLattice() : _stale(std::make_shared<bool>(false)) {}

bool RaftLattice::CellOf(const Engine::Vector3& p, std::int64_t& x, std::int64_t& z)
{
    // Written as a negated less-than so that NaN fails too; the limit also keeps the cell numbers
    // small enough for KeyOf's 32-bit halves.
    if (!(std::fabs(p.x) < kGridLimit) || !(std::fabs(p.z) < kGridLimit)) return false;
    // Floor, not truncation: a quotient of -0.5 belongs to cell -1, and cutting toward zero would
    // merge it with cell 0.
    x = static_cast<std::int64_t>(std::floor(p.x / kCell));
    z = static_cast<std::int64_t>(std::floor(p.z / kCell));
    return true;
}

RaftLattice::Key RaftLattice::KeyOf(std::int64_t x, std::int64_t z)
{
    // z goes through unsigned so its sign cannot spread over x: (1, -1) gives 0x00000001FFFFFFFF.
    return (static_cast<Key>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

void RaftLattice::Clear()
{
    _cells.clear();
    _loose.clear();
    _indexed = 0;
    // Rafts still holding the old flag can no longer reach this lattice.
    _stale = std::make_shared<bool>(false);
}

void RaftLattice::Index(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship)
{
    if (*_stale || _indexed > rafts.size()) Clear();
    for (; _indexed < rafts.size(); ++_indexed) {
        Raft* raft = rafts[_indexed].get();
        // A destroyed raft never comes back.
        if (raft == nullptr) continue;
        std::int64_t x = 0;
        std::int64_t z = 0;
        if (raft->transform()->parent() == ship && CellOf(raft->Position(), x, z)) {
            _cells[KeyOf(x, z)].push_back(_indexed);
            raft->WatchParent(_stale);
        } else {
            _loose.push_back(_indexed);
        }
    }
}

const std::vector<std::size_t>& RaftLattice::Near(const std::vector<Engine::Ref<Raft>>& rafts,
                                                  const Engine::Transform* ship, const Engine::Vector3& local,
                                                  float sqrReach, const Raft* except)
{
    // Cells beyond the direct neighbours are not searched, so a wider reach would miss rafts.
    FLOTSAM_ASSERT(sqrReach <= kMaxSqrReach, "RaftLattice: the reach is wider than a grid cell");
    Index(rafts, ship);
    _found.clear();
    const auto take = [&](std::size_t i) {
        const Raft* raft = rafts[i].get();
        if (raft == nullptr || raft == except) return;
        if ((raft->Position() - local).sqrMagnitude() >= sqrReach) return;
        _found.push_back(i);
    };
    std::int64_t cx = 0;
    std::int64_t cz = 0;
    if (CellOf(local, cx, cz)) {
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dz = -1; dz <= 1; ++dz)
                if (auto it = _cells.find(KeyOf(cx + dx, cz + dz)); it != _cells.end())
                    for (std::size_t i : it->second) take(i);
        for (std::size_t i : _loose) take(i);
    } else {
        // A point off the grid (or not a number) is measured against every entry.
        for (std::size_t i = 0; i < _indexed; ++i) take(i);
    }
    // Cells are visited by position, so sorting restores list order; the next call overwrites the
    // result.
    std::sort(_found.begin(), _found.end());
    return _found;
}

} // namespace Velk::Core
