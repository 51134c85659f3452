#pragma once

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velk::Core {

// Each raft's place on its ship turned and scaled by the ship, kept while the ship keeps its
// rotation and scale and the raft its place: a ship moves every step but seldom turns, and
// working out every raft's world position each step was most of what a ship's steering cost.
// The ship's move is added afterwards, the same float steps Transform::TransformPoint takes, so
// a position has the very bits of the raft's own position(). Places, rotation and scale are
// compared bit for bit: a turn kept for a place that moved a hair would lose those bits.
class RaftTurns {
public:
    // Calls fn(world position) for the transform of every raft forEach(visit) visits, in that
    // order; each visited transform must be a child of `ship`. `listVersion` names the list
    // forEach walks: while it is the one last given, the transforms kept from that walk are
    // used instead of walking again (so they must stay alive while it holds).
    template <class ForEach, class Fn>
    void Positions(const Engine::Transform& ship, std::uint64_t listVersion, ForEach&& forEach, Fn&& fn)
    {
        if (!listKnown_ || listVersion != listVersion_) {
            rafts_.clear();
            forEach([&](const Engine::Transform& raft) { rafts_.push_back(&raft); });
            listVersion_ = listVersion;
            listKnown_ = true;
        }
        const Engine::Quaternion r = ship.localRotation();
        const Engine::Vector3 s = ship.localScale();
        const Engine::Vector3 move = ship.localPosition();
        const Engine::Transform* up = ship.parent();
        if (!known_ || !Engine::SameBits(r, rotation_) || !Engine::SameBits(s, scale_)) {
            entries_.clear();
            rotation_ = r;
            scale_ = s;
            known_ = true;
        }
        // The turn depends on the place alone, so an entry is good for whichever raft has it.
        entries_.resize(rafts_.size());
        for (std::size_t i = 0; i < rafts_.size(); ++i) {
            const Engine::Vector3 local = rafts_[i]->localPosition();
            Entry& e = entries_[i];
            if (!e.known || !Engine::SameBits(e.local, local)) e = {local, r * Engine::Vector3::Scale(s, local), true};
            const Engine::Vector3 inParent = e.turned + move;
            fn(up != nullptr ? up->TransformPoint(inParent) : inParent);
        }
    }

private:
    struct Entry {
        Engine::Vector3 local;
        Engine::Vector3 turned;
        bool known = false;
    };
    std::vector<const Engine::Transform*> rafts_;
    std::uint64_t listVersion_ = 0;
    bool listKnown_ = false;
    std::vector<Entry> entries_;
    Engine::Quaternion rotation_;
    Engine::Vector3 scale_;
    bool known_ = false;
};

} // namespace Velk::Core
