#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace Velk::World {

// Makes a floating object rise and sink on the water around where it floats, each object with
// its own random phase. It owns the object's position: any other movement is overwritten every
// frame.
class WaterBob : public Engine::Behaviour {
public:
    // Amplitude, in world units.
    float height = 0.1f;
    // Angular speed, radians per second.
    float period = 1.0f;

    // Draws the phase.
    void Awake() override;
    // Takes the resting position on the first frame rather than at creation: the generator
    // clones a pick-up and only then moves it onto its node, and the object must bob there.
    void Start() override;
    void Update() override;

    Engine::Vector3 initialPosition;
    // Seconds, in [-1, 1].
    float offset = 0.0f;
};

} // namespace Velk::World
