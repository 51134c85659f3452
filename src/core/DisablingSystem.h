#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Core {

class Ship;

// Scatters a destroyed ship: each raft either floats off as free debris, pushed one unit away
// from the ship, or vanishes; even odds. A raft that would float off inside another ship's hull
// vanishes instead.
class DisablingSystem : public AbstractShipSystem, public IDisableSystem {
public:
    void Init(SystemConsumer* ship) override;
    void DisableShip() override;

private:
    Engine::Ref<Ship> _ship;
};

} // namespace Velk::Core
