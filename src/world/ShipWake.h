#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace Velk::World {

// Leaves a trail of foam on the water behind its ship while the ship moves: puffs that spread
// and fade, dropped at the stern, closer together the faster the ship goes. A look only: it
// reads the ship's position and changes nothing in the game.
class ShipWake : public Engine::Behaviour {
public:
    // Below this speed (units per second) the ship leaves no wake.
    float minSpeed = 0.6f;
    // Distance travelled between two puffs.
    float spacing = 0.7f;
    float puffSize = 1.3f;
    float puffLife = 1.6f;

    void Start() override;
    void LateUpdate() override;

private:
    Engine::Vector3 last_;
    float travelled_ = 0.0f;
    bool started_ = false;
};

} // namespace Velk::World
