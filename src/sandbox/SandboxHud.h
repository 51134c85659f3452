#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Velk::Core {
class Ship;
}

namespace Flotsam {

// The sandbox's one-line readout of the player's ship ("3 rafts · 4 crew") on the Text of its
// object; it says so when the ship is gone. Authored as "Flotsam.SandboxHud".
class SandboxHud : public Engine::Behaviour {
public:
    Engine::Ref<Velk::Core::Ship> Ship;

    void LateUpdate() override;

private:
    int _rafts = -1;
    int _crew = -1;
};

} // namespace Flotsam
