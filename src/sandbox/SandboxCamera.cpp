/*
 * Keeps the camera at an offset from the followed point, looking back along that offset. Goal
 * works out both afresh on each call; Snap jumps there, while LateUpdate goes only part of the way
 * each frame. Without a target the camera stays where it is.
 */
#include "sandbox/SandboxCamera.h"

#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Flotsam {

bool SandboxCamera::Goal(Engine::Vector3& position, Engine::Vector3& view) const
{
    const Engine::Transform* t = target.get();
    if (t == nullptr) return false;
    Engine::Vector3 centre = t->position();
    float extent = 0.0f;
    if (const auto* ship = t->GetComponent<Velk::Core::Ship>()) centre = Velk::Core::ShipCensus::Centre(*ship, &extent);
    // An extent of 5 with the default 0.12 scales the offset by 1.6, so a height of 12 becomes
    // 19.2; without a ship the extent stays 0.
    view = offset * (1.0f + zoomPerUnit * extent);
    position = centre + view;
    return true;
}

void SandboxCamera::Start() { Snap(); }

void SandboxCamera::LateUpdate()
{
    Engine::Vector3 goal, view;
    if (!Goal(goal, view)) return;
    // The clamp keeps a long frame from overshooting: with a follow of 4, anything over a quarter
    // second lands on the goal.
    const float k = Engine::Mathf::Clamp01(follow * Engine::Time::deltaTime());
    transform()->SetPosition(Engine::Vector3::Lerp(transform()->position(), goal, k));
    // Turned by the goal's offset, not the eased position, so the angle holds while the camera
    // lags.
    transform()->SetRotation(Engine::Quaternion::LookRotation(-view));
}

void SandboxCamera::Snap()
{
    Engine::Vector3 goal, view;
    if (!Goal(goal, view)) return;
    transform()->SetPosition(goal);
    transform()->SetRotation(Engine::Quaternion::LookRotation(-view));
}

} // namespace Flotsam

FLOTSAM_COMPONENT(Flotsam::SandboxCamera, "Flotsam.SandboxCamera", [](auto& f) {
    f.Field("target", &Flotsam::SandboxCamera::target)
        .Field("offset", &Flotsam::SandboxCamera::offset)
        .Field("follow", &Flotsam::SandboxCamera::follow)
        .Field("zoomPerUnit", &Flotsam::SandboxCamera::zoomPerUnit);
});
