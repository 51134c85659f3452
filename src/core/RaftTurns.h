#pragma once

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velk::Core {

// Each raft's place on its ship turned and scaled by the ship, kept while the ship keeps its
// rotation and scale and the raft its place: a ship moves every step but seldom turns, and
// working out every raft's world position each step was most of what a ship's steering cost.
// The ship's move is added afterwards, the same float steps Transform::TransformPoint takes, so
// a position has the very bits of the raft's own position().
class RaftTurns {
public:
    // Calls fn(world position) for the transform of every raft forEach(visit) visits, in that
    // order; each visited transform must be a child of `ship`.
    template <class ForEach, class Fn>
    void Positions(const Engine::Transform& ship, ForEach&& forEach, Fn&& fn)
    {
        const Engine::Quaternion r = ship.localRotation();
        const Engine::Vector3 s = ship.localScale();
        const Engine::Vector3 move = ship.localPosition();
        const Engine::Transform* up = ship.parent();
        if (!known_ || !(r.x == rotation_.x && r.y == rotation_.y && r.z == rotation_.z && r.w == rotation_.w) ||
            !Same(s, scale_)) {
            entries_.clear();
            rotation_ = r;
            scale_ = s;
            known_ = true;
        }
        // The turn depends on the place alone, so an entry is good for whichever raft has it.
        std::size_t i = 0;
        forEach([&](const Engine::Transform& raft) {
            const Engine::Vector3 local = raft.localPosition();
            if (i == entries_.size()) entries_.push_back({local, r * Engine::Vector3::Scale(s, local)});
            else if (!Same(entries_[i].local, local)) entries_[i] = {local, r * Engine::Vector3::Scale(s, local)};
            const Engine::Vector3 inParent = entries_[i].turned + move;
            fn(up != nullptr ? up->TransformPoint(inParent) : inParent);
            ++i;
        });
        entries_.resize(i);
    }

private:
    // The same bits: Vector3's == forgives a little, and a turn kept for a place that moved that
    // little would no longer have the bits of the raft's position().
    static bool Same(const Engine::Vector3& a, const Engine::Vector3& b)
    {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
    }

    struct Entry {
        Engine::Vector3 local;
        Engine::Vector3 turned;
    };
    std::vector<Entry> entries_;
    Engine::Quaternion rotation_;
    Engine::Vector3 scale_;
    bool known_ = false;
};

} // namespace Velk::Core
