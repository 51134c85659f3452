#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Velk::Utility {

// Keeps an object's world rotation fixed whatever its parent does (labels, markers over a
// turning ship), applied after every frame's movement.
class LockRotation : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> lockTransform;
    // World Euler angles in degrees.
    Engine::Vector3 startRotation;

    void LateUpdate() override;
};

} // namespace Velk::Utility
