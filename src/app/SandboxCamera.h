#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Flotsam {

// Follows a target from above and behind, easing toward it so the sea slides under the ship.
class SandboxCamera : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> target;
    Engine::Vector3 offset{0.0f, 24.0f, -15.0f};
    // Share of the remaining distance covered per second.
    float follow = 4.0f;

    void LateUpdate() override;
    // Jumps to the target at once (the first frame, a scene load).
    void Snap();
};

} // namespace Flotsam
