/*
 * Turns the box's local centre and size into a world-space plane shape, and requests a reshape
 * whenever either changes.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value)
{
    center_ = value;
    RequestReshape();
}

void BoxCollider::SetSize(const Vector3& value)
{
    size_ = value;
    RequestReshape();
}

Collider::PlaneShape BoxCollider::planeShape() const
{
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    PlaneShape s;
    s.center = t->TransformPoint(center_);
    s.angle = PlaneFrame::AngleOf(t->rotation());
    // A mirrored object has negative scale, but half extents must stay positive: size 2 at scale
    // -3 gives 3.
    s.halfX = std::fabs(size_.x * scale.x) * 0.5f;
    s.halfZ = std::fabs(size_.z * scale.z) * 0.5f;
    s.halfHeight = std::fabs(size_.y * scale.y) * 0.5f;
    return s;
}

} // namespace Engine
