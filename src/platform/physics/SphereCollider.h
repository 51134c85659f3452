#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A circle in the plane of `radius`, scaled by the larger of the object's x and z scale, centred
// on `center` in the object's space.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    PlaneShape planeShape() const override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

} // namespace Engine
