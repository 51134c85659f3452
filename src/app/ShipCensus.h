#pragma once

#include "platform/math/Vector3.h"

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// What a ship is made of right now, for the sandbox's camera, HUD, skins and the autoplay bot.
// Ship::Rafts never shrinks (scattered rafts stay listed), so a raft counts only while it is
// still alive, live and parented to the ship.
class ShipCensus {
public:
    // Sinking ships go down from height 0; this far down one no longer counts as afloat.
    static constexpr float kSunkHeight = -0.25f;

    static int Rafts(const Velk::Core::Ship& ship);
    // Has rafts and is not going down: a sunk hull keeps its rafts while it sinks.
    static bool Afloat(const Velk::Core::Ship& ship);
    // Living crew members (the ship's crew system; 0 for a ship without one).
    static int Crew(const Velk::Core::Ship& ship);
    // Middle of the counted rafts in world space (the ship's position when there are none) and
    // the distance from it to the farthest raft centre.
    static Engine::Vector3 Centre(const Velk::Core::Ship& ship, float* extent = nullptr);
};

} // namespace Flotsam
