/*
 * Pins down the rotation conventions: which way positive angles turn, the order in which Euler
 * angles apply, and how directions become rotations. Most checks rotate a known vector and compare
 * the result, which exposes a wrong sign or order directly. Where two quaternions are compared,
 * the angle between them is measured instead of their components, because a rotation has two
 * quaternion forms of opposite sign. Euler angles read back from a quaternion are compared modulo
 * 360.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include "support/ExpectNear.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

// Passes when the rotations differ by less than 0.05 degrees, which leaves room for float rounding
// through several products.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f) << actual << " vs " << expected;
}

TEST(QuaternionTest, RotatesVectorsLikeKnownTurns)
{
    struct Case {
        Quaternion q;
        Vector3 in;
        Vector3 expected;
    };
    // The last axis, (1, 1, 0), is deliberately not of unit length, so AngleAxis has to normalise
    // it. A half turn about that diagonal swaps x and y, taking (1, 0, 0) to (0, 1, 0).
    const Case cases[] = {
        {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
        // Positive yaw turns forward toward right.
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left()},
        {Quaternion::Euler(0, 180, 0), Vector3::forward(), Vector3::back()},
        // Positive pitch tips forward downward.
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        // Positive roll turns right toward up.
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {Quaternion::AngleAxis(90, Vector3::up()), {1, 0, 0}, {0, 0, -1}},
        {Quaternion::AngleAxis(180, Vector3(1, 1, 0)), {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.q * c.in, c.expected);
    }
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw)
{
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // Products apply from right to left: the 50 degree roll first, then the 30 degree pitch, then
    // the 40 degree yaw.
    const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectSameRotation(q, composed);
    const Vector3 v(0.3f, -0.7f, 1.1f);
    // Here the vector passes through one turn at a time, which also checks that multiplying
    // quaternions matches applying them in sequence.
    ExpectNear(q * v, Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v)));
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    // Every pitch here is less than 90 degrees away from 0, so the same triple can come back. A
    // pitch of 100 would also be described by pitch 80 with yaw and roll each shifted by 180.
    const Vector3 cases[] = {
        {0, 0, 0},    {0, 90, 0},   {0, 270, 0},   {10, 20, 30},  {45, 135, 225}, {300, 10, 350},
        {80, 200, 5}, {0, 359, 0},  {350, 0, 0},   {0, 0, 180},   {15, 0, 345},   {60, 300, 120},
    };
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f) << e;
            EXPECT_LT(back[axis], 360.0f) << e;
        }
        // Compare as rotations: the same angles modulo 360 (and up to float noise near 0/360).
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e));
        // DeltaAngle gives the shortest signed difference, so 359.999 against 0 counts as -0.001
        // and not as almost a full turn.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 0.01f) << e << " -> " << back;
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 0.01f) << e << " -> " << back;
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 0.01f) << e << " -> " << back;
    }
}

TEST(QuaternionTest, EulerAnglesAtStraightUpOrDownStillDescribeTheRotation)
{
    // At pitch 90 or 270 yaw and roll turn about the same line, so many angle pairs describe one
    // rotation. The test therefore compares the rotations and not the angles.
    const Vector3 cases[] = {{90, 30, 40}, {270, 10, 20}, {90, 0, 0}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e));
    }
}

TEST(QuaternionTest, LookRotationFacesTheDirection)
{
    struct Case {
        Vector3 direction;
        float yaw;
    };
    // The expected yaw is atan2(x, z) in degrees, wrapped to 0..360: (-3, 0, 3) gives -45, which
    // is 315.
    const Case cases[] = {
        {{1, 0, 0}, 90}, {{-1, 0, 0}, 270}, {{0, 0, 1}, 0}, {{0, 0, -1}, 180}, {{1, 0, 1}, 45}, {{-3, 0, 3}, 315},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.direction);
        ExpectNear(q * Vector3::forward(), c.direction.normalized());
        ExpectNear(q * Vector3::up(), Vector3::up());
        const Vector3 e = q.eulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.yaw), 0.0f, 1e-2f) << c.direction;
        // The directions are all level, so facing them needs neither pitch nor roll.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0.0f), 0.0f, 1e-2f) << c.direction;
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0.0f), 0.0f, 1e-2f) << c.direction;
    }
}

TEST(QuaternionTest, LookRotationEdgeCases)
{
    // A zero vector has no direction to face, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward: still faces the direction.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
    // Tilted direction with a custom up.
    const Vector3 dir = Vector3(1, 2, 3).normalized();
    // The requested up is a hint: dir has an x part, so right is not perpendicular to it. The
    // resulting up must lean toward the hint while staying at a right angle to dir.
    const Quaternion q = Quaternion::LookRotation(dir, Vector3::right());
    ExpectNear(q * Vector3::forward(), dir);
    EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::right()), 0.0f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::up(), dir), 0.0f, 1e-5f);
}

TEST(QuaternionTest, FromToRotationMapsDirections)
{
    // Opposite pairs have no single shortest turn, because every perpendicular axis would do, and
    // the last pair differs in length alone.
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 0, 2}, {0, 0, 5}},
    };
    for (const auto& [from, to] : cases) {
        // Rotation keeps length, so both sides are normalised before comparing.
        ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized());
    }
}

TEST(QuaternionTest, InverseUndoesAndAngleMeasures)
{
    const Quaternion q = Quaternion::Euler(20, 70, -35);
    const Vector3 v(1, -2, 0.5f);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    ExpectNear(q.Inverse() * (q * v), v);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // q and -q are the same rotation.
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_NE(q, Quaternion::identity());
}

TEST(QuaternionTest, InterpolationGoesHalfway)
{
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // At the midpoint symmetry makes Lerp and Slerp agree; at other fractions their angles can
    // differ slightly.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The fraction is clamped to 1, so 2 ends on b instead of turning on to 180 degrees.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    // Takes the short way even when b is given with the opposite sign.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // Without the sign correction, the halfway point would lie on the long way round, at a yaw of
    // -135 degrees instead of 45.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, RotateTowardsStepsAtMostMaxDegrees)
{
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    ExpectSameRotation(step, Quaternion::Euler(0, 30, 0));
    // 500 exceeds the 90 degrees that remain, so the step ends on the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 500.0f), to);
}

} // namespace
} // namespace Engine
