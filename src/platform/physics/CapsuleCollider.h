#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// In the plane a capsule is simulated as a circle of its radius (scaled by the larger of x and z
// scale): the game's capsules stand upright (units), where the footprint is exactly that circle.
// `height` and `direction` (0 = x, 1 = y, 2 = z) only shape the bounds' thickness: an upright
// capsule is `height` thick, a lying one as thick as its diameter.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int value);

protected:
    PlaneShape planeShape() const override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace Engine
