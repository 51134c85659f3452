/*
 * Checks 2D vector lengths, angles, stepping and text output with small cases whose answers can be
 * worked out by hand.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Vector2Test, NormalizedAndClamp)
{
    // A length of 1e-6 is too short to give a reliable direction, so the result is zero.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // The length is 5, so clamping to 2.5 halves each component.
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0.3f, 0.4f), 2.5f), Vector2(0.3f, 0.4f));
}

TEST(Vector2Test, AnglesAreCounterClockwisePositive)
{
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2(-1, 1)), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector2Test, MoveTowardsStopsOnTarget)
{
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 10), 4.0f), Vector2(0, 4));
    // Two units remain and the step allows four, so it ends on the target.
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 8), Vector2(0, 10), 4.0f), Vector2(0, 10));
    EXPECT_EQ(Vector2(1.5f, -2).ToString(), "(1.50, -2.00)");
}

} // namespace
} // namespace Engine
