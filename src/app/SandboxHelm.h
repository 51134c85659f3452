#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/OnScreenStick.h"
#include "platform/math/Vector3.h"

namespace Flotsam {

// Steers a sandbox ship: from the on-screen stick (the player's) or by wandering to a new
// random heading every two seconds (the enemies'), at up to `speed`, kept inside the sea.
// Crew figures on board run while the ship moves.
class SandboxHelm : public Engine::Behaviour {
public:
    Engine::Ref<Engine::OnScreenStick> stick;
    bool wander = false;
    float speed = 5.0f;
    float areaSize = 40.0f;

    void Update() override;

private:
    Engine::Vector3 heading_;
    float untilTurn_ = 0.0f;
};

} // namespace Flotsam
