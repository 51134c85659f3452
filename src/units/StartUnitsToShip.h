#pragma once

#include "platform/core/Behaviour.h"

#include <vector>

namespace Velk::Units {

class Unit;

// On a ship's root: boards the units the ship's template carries, on the ship's first frame.
class StartUnitsToShip : public Engine::Behaviour {
public:
    // First frame: every active unit on this object and below, in scene order.
    void Start() override;

    // Each unit tries one raft of the ship drawn at random; a unit whose raft is full is left
    // out (the boarding feedback hears OnNotConnect). A ship without rafts throws
    // "Try to add unit to empty ship".
    void AddToShipUnits(const std::vector<Unit*>& unitsArray);
};

} // namespace Velk::Units
