#pragma once

#include "platform/core/Behaviour.h"
#include "platform/routines/Routine.h"

namespace Velk::Core {
class MovementSystem;
}

namespace Velk::AI {

// Enemy wandering: a new random heading and throttle every two seconds.
class GenericAI : public Engine::Behaviour {
public:
    // Switches every wanderer to a standstill while false.
    inline static bool Move = true;

    static constexpr float kTurnInterval = 2.0f;

    // Finds the movement system of the ship on this object and starts wandering.
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Routine Wander();

    Velk::Core::MovementSystem* _movement = nullptr;
};

} // namespace Velk::AI
