/*
 * Implements the 2D operations that need Mathf, formatting or more than a line of arithmetic. They
 * hold no state, and the vector functions return a new value and leave their arguments alone.
 */
#include "platform/math/Vector2.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

namespace Engine {

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    // The sign test matters because squaring loses it: a step of -5 at distance 3 would otherwise
    // snap to the target instead of backing away. The zero test protects the division below.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    if (v.sqrMagnitude() > maxLength * maxLength) {
        return v.normalized() * maxLength;
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // The sign is that of the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal)
{
    // Needs a unit normal. Direction (1, -1) against normal (0, 1) has dot product -1 and becomes
    // (1, 1).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

std::string Vector2::ToString() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v)
{
    return os << v.ToString();
}

} // namespace Engine
