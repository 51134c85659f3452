/*
 * Converts between an object's 3D rotation and the single body angle Box2D keeps, with a shortcut
 * for pure yaw.
 */
#include "platform/physics/PlaneFrame.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

PlaneFrame PlaneFrame::Of(const Transform& t)
{
    return {ToPlane(t.position()), AngleOf(t.rotation())};
}

float PlaneFrame::AngleOf(const Quaternion& q)
{
    // Pure yaw, the usual case, without the two vector rotations.
    if (q.x == 0.0f && q.z == 0.0f) return -2.0f * std::atan2(q.y, q.w);
    const Vector3 f = q * Vector3::forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) return -std::atan2(f.x, f.z);
    // Forward is nearly vertical here and has no usable heading. A 90 degree yaw takes right to
    // (0, 0, -1), giving -pi/2, as the forward branch would.
    const Vector3 r = q * Vector3::right();
    return -std::atan2(-r.z, r.x);
}

Quaternion PlaneFrame::WithAngle(const Quaternion& q, float angle)
{
    if (q.x == 0.0f && q.z == 0.0f) return Quaternion::Euler(0.0f, -angle * Mathf::Rad2Deg, 0.0f);
    const float turn = AngleOf(q) - angle;
    return (Quaternion::Euler(0.0f, turn * Mathf::Rad2Deg, 0.0f) * q).normalized();
}

} // namespace Engine
