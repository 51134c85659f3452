/*
 * Places the camera rig so that a target group's bounding sphere fits the view. Start settles
 * which group to follow, then each LateUpdate turns the rig to the authored angles and moves it
 * toward DesiredPosition, which backs away from the sphere's centre by DistanceToFit. Only the
 * position is eased; its speed is carried between frames in velocity_.
 */
#include "platform/camera/CameraFraming.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <cmath>
#include <limits>

namespace Engine {

FLOTSAM_COMPONENT(CameraFraming, "CameraFraming", [](auto& f) {
    f.Field("angles", &CameraFraming::angles)
        .Field("padding", &CameraFraming::padding)
        .Field("minDistance", &CameraFraming::minDistance)
        .Field("maxDistance", &CameraFraming::maxDistance)
        .Field("damping", &CameraFraming::damping);
});

Camera* CameraFraming::ViewCamera() const { return GetComponentInChildren<Camera>(); }

CameraTargetGroup* CameraFraming::Group() const
{
    if (group) return group.get();
    if (auto* own = GetComponent<CameraTargetGroup>()) return own;
    return CameraTargetGroup::FindInScene();
}

void CameraFraming::Start()
{
    // LateUpdate reads only this field, so a group that appears after Start is not followed until
    // something assigns it.
    if (!group) group = Group();
    if (!group)
        Debug::LogWarning("CameraFraming on \"" + gameObject()->name +
                          "\": no CameraTargetGroup on the rig or in the scene; the camera will not follow anything");
}

float CameraFraming::DistanceToFit(float radius) const
{
    const Camera* cam = ViewCamera();
    const float fov = cam ? cam->fieldOfView : 60.0f;
    const float aspect = cam ? cam->aspect() : Screen::aspect();
    const float halfVertical = Mathf::Clamp(fov, 0.01f, 179.0f) * Mathf::Deg2Rad * 0.5f;
    // Aspect scales the tangent, not the angle: 30 degrees at 16:9 gives about 45.7, not 53.3.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * aspect);
    // The sphere touches the frame's edges on the narrower of the two angles.
    const float halfAngle = Mathf::Min(halfVertical, halfHorizontal);
    // Sine, because the frame's edge planes are tangent to the sphere: radius 20, padding 1.1 and
    // a half angle of 30 degrees give 22 / 0.5 = 44.
    const float d = radius * Mathf::Max(padding, 0.0f) / std::sin(halfAngle);
    // If the limits are authored the wrong way round, minDistance wins.
    return Mathf::Clamp(d, minDistance, Mathf::Max(minDistance, maxDistance));
}

Vector3 CameraFraming::DesiredPosition() const
{
    const CameraTargetGroup* g = Group();
    if (!g || g->IsEmpty()) return transform()->position();
    const auto sphere = g->BoundingSphere();
    const Vector3 forward = Quaternion::Euler(angles) * Vector3::forward();
    return sphere.position - forward * DistanceToFit(sphere.radius);
}

void CameraFraming::LateUpdate()
{
    if (!group || group->IsEmpty()) return;
    transform()->SetRotation(Quaternion::Euler(angles));
    const Vector3 target = DesiredPosition();
    const float dt = Time::deltaTime();
    if (damping <= 0.0f) {
        transform()->SetPosition(target);
        // Drops the old speed, so raising damping again later starts from rest.
        velocity_ = Vector3::zero();
        return;
    }
    transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), target, velocity_, damping,
                                                 std::numeric_limits<float>::infinity(), dt));
}

} // namespace Engine
