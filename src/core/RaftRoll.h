#pragma once

#include "platform/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Transform;
}

namespace Velk::Core {

class Raft;

// Which entries of a ship's raft list count as part of the ship now (alive, live and parented to
// it), kept by the rafts' own reports instead of a walk over the whole list on every question:
// the list never shrinks, and the camera, the steering and the HUD ask every frame. A raft tells
// every roll it is listed in when it goes live or stops being live, changes parent or is
// destroyed; the roll re-reads just those entries on the next question. Entries appended to the
// list are read on the first question after.
class RaftRoll {
public:
    // The rafts' reports: list positions to read again. Shared with the rafts, held weakly.
    struct Reports {
        std::vector<std::size_t> changed;
    };

    RaftRoll();

    // The test itself, as the full walk applies it to each entry.
    static bool Counts(const Raft* raft, const Engine::Transform* ship);

    // Brings the roll up to date with `rafts` (the ship's list) and returns the number counted.
    int Count(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship);
    // Renewed whenever the counted entries change (read after Count or ForEach): while it stays,
    // the same rafts count, in the same order, and every one is alive.
    std::uint64_t Version() const { return _version; }
    // Calls fn(const Raft&) for each counted entry, in list order.
    template <class Fn>
    void ForEach(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship, Fn&& fn)
    {
        Count(rafts, ship);
        for (std::size_t i : _order)
            if (_counts[i]) fn(*rafts[i].get());
    }

private:
    void Reset();
    void Read(std::size_t i, const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship);

    std::shared_ptr<Reports> _reports;
    // Beside each read entry: whether it counts, and whether it is in _order.
    std::vector<char> _counts;
    std::vector<char> _listed;
    // Counted entries, ascending, with entries that stopped counting left in until they are more
    // than half of it (so a removal costs O(1) amortised).
    std::vector<std::size_t> _order;
    std::size_t _gaps = 0;
    int _count = 0;
    std::uint64_t _version = 0;
    // Entries read while their raft had not woken: a raft that never woke is destroyed without
    // telling anyone, so these are read again on every question until they wake.
    std::vector<std::size_t> _asleep;
};

} // namespace Velk::Core
