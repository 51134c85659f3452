/*
 * Keeps the camera at a fixed offset from its target and turned along the reverse of that offset.
 * LateUpdate eases there frame by frame, while Snap goes at once; both do nothing without a
 * target.
 */
#include "app/SandboxCamera.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Flotsam {

void SandboxCamera::LateUpdate()
{
    const Engine::Transform* t = target.get();
    if (!t) return;
    const Engine::Vector3 goal = t->position() + offset;
    // With follow 4, a 0.02 s frame covers 0.08 of the gap; from 0.25 s up the clamp gives 1, so a
    // slow frame lands on the goal and never overshoots.
    const float k = Engine::Mathf::Clamp01(follow * Engine::Time::deltaTime());
    transform()->SetPosition(Engine::Vector3::Lerp(transform()->position(), goal, k));
    transform()->SetRotation(Engine::Quaternion::LookRotation(-offset));
}

void SandboxCamera::Snap()
{
    if (const Engine::Transform* t = target.get()) {
        transform()->SetPosition(t->position() + offset);
        transform()->SetRotation(Engine::Quaternion::LookRotation(-offset));
    }
}

} // namespace Flotsam
