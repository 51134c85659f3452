#pragma once

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Velk::Core {

// What a ship is made of right now, for the sandbox's camera, HUD, skins and the autoplay bot.
// Ship::Rafts never shrinks (scattered rafts stay listed), so a raft counts only while it is
// still alive, live and parented to the ship. The crew count is the crew system's
// (Units::UnitSystem::LivingCrew): the ship code does not know about units.
class ShipCensus {
public:
    // Sinking ships go down from height 0; this far down one no longer counts as afloat.
    static constexpr float kSunkHeight = -0.25f;

    // The one test of "this raft is part of the ship now".
    static bool Counts(const Ship& ship, const Raft* raft) { return RaftRoll::Counts(raft, ship.transform()); }
    // Calls fn(const Raft&) for every raft that Counts, in the ship's order. The ship's roll
    // keeps the answer between calls; it does not walk the whole list.
    template <class Fn>
    static void ForEachRaft(const Ship& ship, Fn&& fn)
    {
        ship.Roll().ForEach(ship.Rafts, ship.transform(), [&](const Raft& raft) { fn(raft); });
    }

    static int Rafts(const Ship& ship);
    // Has rafts and is not going down: a sunk hull keeps its rafts while it sinks.
    static bool Afloat(const Ship& ship);
    // Middle of the counted rafts in world space (the ship's position when there are none) and
    // the distance from it to the farthest raft centre.
    static Engine::Vector3 Centre(const Ship& ship, float* extent = nullptr);
};

} // namespace Velk::Core
