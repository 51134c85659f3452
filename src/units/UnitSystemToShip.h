#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Units {

// On a ship's root: makes sure the ship has a crew system even when its stored system list does
// not name one. Whether the ship's boarding feedback is found depends on which of the two is
// created first (this component's or the ship's own list), so put it after the Ship component.
class UnitSystemToShip : public Engine::Behaviour {
public:
    // At creation: AddSystem<UnitSystem> on the Ship of this object.
    void Awake() override;
};

} // namespace Velk::Units
