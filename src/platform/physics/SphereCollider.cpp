/*
 * Describes a sphere collider as a circle in world space and asks for a reshape whenever its
 * centre or radius is set.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value)
{
    center_ = value;
    RequestReshape();
}

void SphereCollider::SetRadius(float value)
{
    radius_ = value;
    RequestReshape();
}

Collider::PlaneShape SphereCollider::planeShape() const
{
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    PlaneShape s;
    s.circle = true;
    s.center = t->TransformPoint(center_);
    // Radius -0.5 with scale (2, 5, -3) gives 1.5; the y scale plays no part.
    s.radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    s.halfHeight = s.radius;
    return s;
}

} // namespace Engine
