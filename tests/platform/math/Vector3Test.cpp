/*
 * Checks 3D vector arithmetic, angles, projections and the functions that move or turn a vector
 * step by step. Most expected values follow from short hand calculations and are compared with a
 * tolerance. Degenerate input gets its own cases: zero vectors, opposite directions and steps
 * larger than the distance left. Angles are in degrees, except for the turn limit of
 * RotateTowards, which is in radians.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

#include "support/ExpectNear.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

TEST(Vector3Test, NormalizedGivesZeroAtOrBelowThreshold)
{
    // The squared length is compared because approximate equality would also accept the tiny input
    // returned unchanged, whose squared length of 1e-10 is not 0.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(0, 0, 0).normalized().sqrMagnitude(), 0.0f);
    ExpectNear(Vector3(2e-5f, 0, 0).normalized(), Vector3(1, 0, 0));
    ExpectNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f));
    Vector3 v(0, -5, 0);
    v.Normalize();
    ExpectNear(v, Vector3(0, -1, 0));
}

TEST(Vector3Test, EqualityIsApproximate)
{
    // A difference of 1e-6 on one axis counts as equal, while 1e-4 does not.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000001f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1.0001f, 2, 3));
}

TEST(Vector3Test, BasicAlgebra)
{
    const Vector3 a(1, 2, 3);
    const Vector3 b(4, -5, 6);
    ExpectNear(a + b, Vector3(5, -3, 9));
    ExpectNear(a - b, Vector3(-3, 7, -3));
    ExpectNear(a * 2.0f, Vector3(2, 4, 6));
    ExpectNear(a / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 12.0f);
    // Right-handed cross formula: x cross y = z.
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // Worked out: (2*6 - 3*(-5), 3*4 - 1*6, 1*(-5) - 2*4) = (27, 6, -13).
    ExpectNear(Vector3::Cross(a, b), Vector3(27, 6, -13));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(a[2], 3.0f);
    ExpectNear(Vector3::Scale(a, b), Vector3(4, -10, 18));
    ExpectNear(Vector3::Min(a, b), Vector3(1, -5, 3));
    ExpectNear(Vector3::Max(a, b), Vector3(4, 2, 6));
    ExpectNear(Vector3::Lerp(a, b, 2.0f), b);
    // Lerp above clamps the fraction to 1 and stops at b; this form goes on to a + 2 * (b - a), so
    // x is 1 + 2 * 3 = 7.
    ExpectNear(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(7, -12, 9));
}

TEST(Vector3Test, ConversionsWithVector2)
{
    ExpectNear(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    const Vector2 flat(Vector3(1, 2, 3));
    EXPECT_EQ(flat, Vector2(1, 2));
}

TEST(Vector3Test, ClampMagnitudeOnlyShortens)
{
    ExpectNear(Vector3::ClampMagnitude(Vector3(3, 0, 4), 1.0f), Vector3(0.6f, 0, 0.8f));
    ExpectNear(Vector3::ClampMagnitude(Vector3(0.3f, 0, 0.4f), 1.0f), Vector3(0.3f, 0, 0.4f));
}

TEST(Vector3Test, MoveTowardsNeverOvershoots)
{
    const Vector3 target(10, 0, 0);
    Vector3 p = Vector3::zero();
    for (int i = 0; i < 3; ++i) {
        p = Vector3::MoveTowards(p, target, 4.0f);
    }
    // The x values run 4, 8, 10: the third step has two units left and must end exactly on the
    // target.
    EXPECT_EQ(p.x, 10.0f);
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), target, 4.0f), Vector3(4, 0, 0));
    // With no distance left there is no direction to step along, so the point stays where it is.
    ExpectNear(Vector3::MoveTowards(target, target, 4.0f), target);
}

TEST(Vector3Test, AnglesInDegrees)
{
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3(1, 0, 1)), 45.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0 instead of the NaN a division
    // by its length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // The sign follows the axis: forward cross right points along up, which makes this turn
    // positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
}

TEST(Vector3Test, Projections)
{
    // The axis need not be of unit length: the dot product 8 divided by the squared length 4 gives
    // 2, and 2 * (0, 2, 0) = (0, 4, 0).
    ExpectNear(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    ExpectNear(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5));
    ExpectNear(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    // Subtracting twice the part along the normal flips y from -1 to 1 and leaves x alone.
    ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
}

TEST(Vector3Test, RotateTowardsLimitsTheTurnAndKeepsLength)
{
    struct Case {
        Vector3 current;
        Vector3 target;
        float maxRadians;
        float maxMagnitude;
        Vector3 expected;
    };
    const float quarter = Mathf::PI / 2.0f;
    // The first case turns a vector of length 2 by 45 degrees, so x and z are both 2 * 0.70711 =
    // 1.41421.
    const Case cases[] = {
        // Partial turn, length kept.
        {{0, 0, 2}, {5, 0, 0}, quarter / 2.0f, 0.0f, {1.41421f, 0, 1.41421f}},
        // A huge step lands on the target direction, still with the current length.
        {{0, 2, 0}, {3, 0, 0}, 5157.0f, 0.0f, {2, 0, 0}},
        // Length moves toward the target's by at most maxMagnitude.
        {{0, 0, 1}, {4, 0, 0}, quarter, 1.0f, {2, 0, 0}},
        // Negative step turns away, stopping opposite the target.
        {{0, 0, 1}, {1, 0, 0}, -10.0f, 0.0f, {-1, 0, 0}},
        // Already aligned.
        {{0, 0, 1}, {0, 0, 3}, 0.1f, 0.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        ExpectNear(Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected);
    }
}

TEST(Vector3Test, RotateTowardsOppositeVectorsStillTurns)
{
    // Opposite vectors have a zero cross product and so no single turning axis. The test accepts
    // any perpendicular result and checks just its length and angle.
    const Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), Mathf::PI / 2.0f, 0.0f);
    EXPECT_NEAR(r.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 90.0f, 1e-3f);
}

TEST(Vector3Test, SmoothDampReachesTargetWithoutOvershoot)
{
    Vector3 velocity;
    Vector3 p;
    const Vector3 target(3, 0, -4);
    for (int i = 0; i < 300; ++i) {
        // SmoothDamp updates velocity through the reference, so the same variable must be passed
        // on each step. The 300 steps of 0.02 cover 6 seconds, thirty times the smoothing time.
        p = Vector3::SmoothDamp(p, target, velocity, 0.2f, Mathf::Infinity, 0.02f);
        // Motion starts at the origin, so this dot product begins at -25 and rises toward 0; a
        // positive value would mean the point has passed the target.
        ASSERT_LE(Vector3::Dot(p - target, target), 1e-4f) << "passed the target at step " << i;
    }
    ExpectNear(p, target, 1e-2f);
}

TEST(Vector3Test, ToStringUsesTwoDecimals)
{
    // The third component rounds up from 0.126 to 0.13.
    EXPECT_EQ(Vector3(1, -2.5f, 0.126f).ToString(), "(1.00, -2.50, 0.13)");
}

} // namespace
} // namespace Engine
