#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::Battle {

// On an explosion effect: jolts the view once when the effect appears, unless the player asked
// for reduced motion ("ReduceMotion" in the settings store, read at every blast so the switch
// acts at once).
class ExplosionShake : public Engine::Behaviour {
public:
    // World units of the jolt at its start.
    float strength = 0.25f;

    void Start() override;
};

} // namespace Velk::Battle
