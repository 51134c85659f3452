#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Velk::TileSpecialization {

// A decorative aircraft: idles, then every `time` seconds flies at `speed` to a point drawn in a
// square of half-size `Range` around its home; in fighting mode it hovers facing the `Enemy`
// point with its guns shown. Aircraft and Target sit under the same parent, and Target is the
// point the component moves about.
class AircraftController : public Engine::Behaviour {
public:
    // The aircraft has reached its target once the two local positions are this close (squared).
    static constexpr float kArrivedSqrDistance = 1e-10f;

    Engine::Ref<Engine::Transform> Aircraft;
    Engine::Ref<Engine::Transform> Target;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::GameObject> Bullets;
    float time = 0.0f;
    float Range = 0.0f;
    float speed = 0.0f;
    bool fight = false;
    Engine::Vector3 Enemy;

    void Update() override;

    bool IsFlying() const { return run; }

private:
    void SetRun(bool value);

    float t = 0.0f;
    bool run = false;
};

} // namespace Velk::TileSpecialization
