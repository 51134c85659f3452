/*
 * Box arithmetic on a stored centre and half-size. Queries first derive the low and high corners
 * and then compare per axis, which relies on extents not being negative. The constructor, SetSize
 * and SetMinMax establish that, and both Encapsulate overloads go through SetMinMax to keep it.
 */
#include "platform/math/Bounds.h"

#include "platform/math/Mathf.h"

namespace Engine {

namespace {

Vector3 AbsPerAxis(const Vector3& v)
{
    return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)};
}

} // namespace

Bounds::Bounds(const Vector3& centerValue, const Vector3& sizeValue)
    : center(centerValue), extents(AbsPerAxis(sizeValue) * 0.5f)
{
}

void Bounds::SetSize(const Vector3& sizeValue)
{
    extents = AbsPerAxis(sizeValue) * 0.5f;
}

void Bounds::SetMinMax(const Vector3& minValue, const Vector3& maxValue)
{
    // Sorting per axis lets the corners come in any order: x values 5 and 1 give lo 1, hi 5,
    // extent 2 and centre 3.
    const Vector3 lo = Vector3::Min(minValue, maxValue);
    const Vector3 hi = Vector3::Max(minValue, maxValue);
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z
        && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 aLo = min();
    const Vector3 aHi = max();
    const Vector3 bLo = other.min();
    const Vector3 bHi = other.max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

void Bounds::Encapsulate(const Vector3& point)
{
    // A default box is a point at the origin, not an empty box, so growing one from it always
    // takes in the origin.
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount)
{
    // Half goes to each side: an edge of 4 expanded by 1 has its extent go from 2 to 2.5, making
    // the edge 5.
    extents += Vector3::one() * (amount * 0.5f);
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const
{
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const
{
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}

} // namespace Engine
