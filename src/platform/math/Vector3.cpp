/*
 * Implements the longer 3D operations, none of which keeps state between calls; SmoothDamp instead
 * has the caller carry the velocity from step to step. RotateTowards treats direction and length
 * separately, turning the first with the local helpers, and hands over to MoveTowards when the
 * vectors give no dependable turning axis. Angle and SignedAngle return degrees, while
 * RotateTowards works in radians.
 */
#include "platform/math/Vector3.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

namespace Engine {

namespace {

// Rodrigues' rotation of v about a unit axis.
Vector3 RotateAboutAxis(const Vector3& v, const Vector3& axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The axis must have length 1, or the result is scaled as well as turned. Turning (1, 0, 0) by
    // 90 degrees about up leaves only the cross term, (0, 0, -1).
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v)
{
    // The helper must not be nearly parallel to v, or the cross product would vanish. Once |v.x|
    // reaches 0.9, |v.y| is at most about 0.44, so up is far enough away.
    const Vector3 helper = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(v, helper).normalized();
}

} // namespace

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    // A negative step must not take this exit, as its square could exceed sqrDist; it goes on to
    // move away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    if (v.sqrMagnitude() > maxLength * maxLength) {
        return v.normalized() * maxLength;
    }
    return v;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta)
{
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    // A vector this short has no usable direction, so the step is a straight move.
    if (currentLength <= kEpsilon || targetLength <= kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);

    // Within about 0.08 degrees of parallel the cross product is too small to give a reliable
    // axis.
    if (cosine > 1.0f - 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const float angle = std::acos(cosine);
    Vector3 axis;
    // Opposite vectors also have a vanishing cross product, but here a half turn remains, so an
    // axis has to be picked.
    if (cosine < -1.0f + 1e-6f) {
        axis = AnyPerpendicular(from);
    } else {
        axis = Cross(from, to).normalized();
    }
    // Positive steps stop on the target; negative ones stop when pointing straight away from it.
    const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    // The axis from Cross(from, to) makes positive steps turn toward target. With 60 degrees
    // between the vectors, the step is held between -120 and 60 degrees, in radians.
    return RotateAboutAxis(from, axis, step) * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Stops a zero length from reaching the division; the clamp below keeps rounding from giving
    // acos a value outside its domain.
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    // Positive when the cross product points along axis: forward to right about up gives +90,
    // right to forward gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) {
        return zero();
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    // For a near-zero normal Project returns zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal)
{
    // The normal must be unit length; one of length 2 would make the correction four times too
    // large.
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime)
{
    // The velocity is left as it was, so a paused frame does not disturb the motion.
    if (deltaTime <= 0.0f) {
        return current;
    }
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit applies to the whole vector, not per axis, so diagonals are not faster.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 limitedTarget = current - change;
    // Uses the incoming velocity, so it must be computed before the next line replaces it; output
    // needs it as well.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(target - current, output - target) > 0.0f) {
        // A positive dot product means output lies beyond target as seen from current: going from
        // 0 to 10, an output of 11 gives 10 * 1.
        output = target;
        // Leftover velocity would carry the next step past the target.
        currentVelocity = zero();
    }
    return output;
}

std::string Vector3::ToString() const
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z));
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v)
{
    return os << v.ToString();
}

} // namespace Engine
