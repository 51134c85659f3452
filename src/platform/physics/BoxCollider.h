#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box: its footprint size.x by size.z in the plane, size.y its thickness for bounds, all scaled
// by the object's lossy scale and centred on `center` in the object's space.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

protected:
    PlaneShape planeShape() const override;

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

} // namespace Engine
