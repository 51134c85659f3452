/*
 * Boils a capsule's centre, radius, height and axis down to a plane circle with a thickness, from
 * which the base class makes the bounds and the Box2D shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value)
{
    center_ = value;
    RequestReshape();
}

void CapsuleCollider::SetRadius(float value)
{
    radius_ = value;
    RequestReshape();
}

// Asks for no reshape: height reaches only halfHeight, which bounds() works out afresh and the
// Box2D circle does not use.
void CapsuleCollider::SetHeight(float value) { height_ = value; }

void CapsuleCollider::SetDirection(int value)
{
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider on '" + gameObject()->name + "': direction " + std::to_string(value) +
                        " is not an axis (0 = x, 1 = y, 2 = z); it keeps " + std::to_string(direction_));
        return;
    }
    direction_ = value;
}

Collider::PlaneShape CapsuleCollider::planeShape() const
{
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    PlaneShape s;
    s.circle = true;
    s.center = t->TransformPoint(center_);
    s.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // Radius 0.5 and height 2 at unit scale give max(1, 0.5) = 1 upright and 0.5 lying.
    s.halfHeight = direction_ == 1 ? std::max(std::fabs(height_ * scale.y) * 0.5f, s.radius) : s.radius;
    return s;
}

} // namespace Engine
