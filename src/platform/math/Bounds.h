#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// Axis-aligned box kept as centre and half-size. Faces count as inside for Contains and Intersects.
class Bounds {
public:
    Bounds() = default;
    // size is the full edge lengths; negative components are taken as their magnitude.
    Bounds(const Vector3& center, const Vector3& size);

    Vector3 center = Vector3::zero();
    Vector3 extents = Vector3::zero();

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& size);
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to hold the point (or box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows every edge length by amount.
    void Expand(float amount);
    // The point itself when inside, otherwise the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from the point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
};

bool operator==(const Bounds& a, const Bounds& b);
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

} // namespace Engine
