/*
 * Builds rotations from angles, axes and directions, reads Euler angles back, and blends or steps
 * between two rotations. Euler and eulerAngles form a pair that must agree on the axis order.
 * LookRotation hands over to FromToRotation when up gives no usable side direction, and
 * RotateTowards measures with Angle before moving with SlerpUnclamped. A quaternion and its
 * negation are the same rotation, so the code comparing two of them corrects for sign. Directions
 * or lengths that cannot be normalised lead to the identity.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

namespace Engine {

namespace {

// Rotation with the given orthonormal basis as its columns (images of x, y and z).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f)
{
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // For a rotation the trace is 4w² - 1, so a positive one means |w| is above 0.5. Otherwise the
    // largest diagonal entry picks the largest of x, y and z, again at least 0.5. In each branch s
    // is four times the chosen component, so no division is by a small number. Half a turn about x
    // has diagonal (1, -1, -1): the trace is -1, s is 4, x is 1 and w is 0.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 in the next step.
    // Results lie in [0, 360).
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // Vectors are turned about z first, then x, then y. eulerAngles is derived from this same
    // order, so changing one without the other breaks the round trip.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const
{
    const Quaternion q = normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that pin down each angle.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);

    // |cos(pitch)|; atan2 keeps the pitch accurate near straight up or down, where asin is not.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // Pitch comes out between -90 and 90 before wrapping, so angles may return in another form
    // that is the same rotation: Euler(100, 0, 0) reads back as about (80, 180, 180).
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw;
    float roll;
    // Both yaw and roll entries carry a factor of cos(pitch), so within about 0.06 degrees of
    // vertical they are mostly rounding noise.
    if (cosPitch > 1e-3f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // Looking straight down at pitch 90, only yaw minus roll can be recovered: Euler(90, 50,
        // 20) reads back as about (90, 30, 0).
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // Quaternions store half the angle because they act on a vector from both sides. A 90 degree
    // turn therefore uses the sine and cosine of 45 degrees.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // The operand order fixes the handedness: up y crossed with forward z gives right x, and
    // forward crossed with right gives up again. Reversing either product would hand FromBasis a
    // mirrored basis, which no quaternion can represent.
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        return FromToRotation(Vector3::forward(), f);
    }
    // f and r are perpendicular unit vectors, so u already has unit length. It replaces the
    // caller's up, which need not be at right angles to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return identity();
    }
    if (d <= -1.0f + 1e-6f) {
        // Half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when from lies along x, so the y axis takes over; from
        // cannot be parallel to both.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // For an angle A, the cross product has length sin A and w is 1 + cos A. These are in the same
    // ratio as sin and cos of A / 2, so normalising gives the half-angle form without
    // trigonometry. For opposite vectors all four parts are zero, hence the separate case above.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // Expects unit quaternions. The absolute value picks the shorter way round, giving 0 to 180
    // degrees, and the cap keeps rounding from pushing acos out of its domain.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The cut-off makes rotations less than about 0.16 degrees apart count as equal, and
    // RotateTowards then jumps straight to its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = Dot(a, b);
    Quaternion end = b;
    // A negative dot product means the path to b is the long way round; negating b keeps its
    // rotation but takes the short arc.
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa;
    float wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: sin(angle) vanishes, linear is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        // The angle here is between about 1.8 and 90 degrees, so dividing by its sine is well
        // behaved. A t outside [0, 1] continues along the same arc.
        const float angle = std::acos(cosine);
        const float sinAngle = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sinAngle;
        wb = std::sin(t * angle) / sinAngle;
    }
    return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    // The straight-line blend is pulled back to unit length. It follows the same path as Slerp,
    // but its turning speed varies along the way.
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap prevents overshoot, while a
    // negative limit gives a negative t and turns away from the target. The zero-angle return
    // above avoids dividing by zero.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float length = std::sqrt(Dot(q, q));
    // Epsilon is the smallest positive float, so the first test catches only a length of exactly
    // zero, including squares that underflow. The second catches NaN and overflow.
    if (length < Mathf::Epsilon || !std::isfinite(length)) {
        return identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

std::string Quaternion::ToString() const
{
    char buffer[128];
    // Five decimals suit logs, not exact round trips. snprintf cuts text that would exceed the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q)
{
    return os << q.ToString();
}

} // namespace Engine
