/*
 * Moves a ship each frame along a direction taken from a wander heading or the stick, then makes
 * the animators below it match. The sea's limit overrides either source, and with neither the ship
 * stays put.
 */
#include "app/SandboxHelm.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

#include <cmath>

namespace Flotsam {

void SandboxHelm::Update()
{
    Engine::Vector3 direction;
    if (wander) {
        untilTurn_ -= Engine::Time::deltaTime();
        // The timer starts at zero, so the first wandering frame already picks a heading. Its
        // length varies within the unit circle, and so does the ship's pace.
        if (untilTurn_ <= 0.0f) {
            Engine::Vector2 p = Engine::Random::insideUnitCircle();
            heading_ = {p.x, 0.0f, p.y};
            untilTurn_ = 2.0f;
        }
        direction = heading_;
    } else if (auto* s = stick.get()) {
        Engine::Vector2 d = s->Direction();
        direction = {d.x, 0.0f, d.y};
    }
    // The limit is tested before the move, so a ship can cross it by one frame's step and turns
    // back on the next.
    Engine::Vector3 p = transform()->position();
    // Outside the sea everyone heads home, as ships of the game do.
    if (std::fabs(p.x) > areaSize || std::fabs(p.z) > areaSize) direction = Engine::Vector3{-p.x, 0.0f, -p.z}.normalized();
    // Only overlong directions are shortened; a half-pushed stick still gives half speed.
    if (direction.sqrMagnitude() > 1.0f) direction = direction.normalized();
    transform()->SetPosition(p + direction * (speed * Engine::Time::deltaTime()));

    // The squared length is compared, so 0.01 means a direction of 0.1. Below that the figures
    // stop running and keep their last facing.
    const bool moving = direction.sqrMagnitude() > 0.01f;
    for (auto* animator : GetComponentsInChildren<Engine::Animator>()) {
        animator->SetBool("Run", moving);
        if (moving) animator->transform()->SetRotation(Engine::Quaternion::LookRotation(direction));
    }
}

} // namespace Flotsam
