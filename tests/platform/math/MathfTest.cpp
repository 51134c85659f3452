/*
 * Checks the scalar math helpers, mostly at the points where conventions differ: ties in rounding,
 * the sign of zero, empty ranges, angles across the 360 degree seam and values past a limit. Most
 * functions are pure; SmoothDamp also carries a velocity between calls, which the caller must
 * keep.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(MathfTest, RoundingSendsHalvesToEven)
{
    struct Case {
        float in;
        int expected;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The value 1e6 + 0.5 is still
    // exact as a float, so it is a true tie and goes down to 1000000.
    const Case cases[] = {
        {0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {0.49f, 0}, {0.51f, 1},  {-0.51f, -1}, {2.4999f, 2}, {7.0f, 7}, {-7.2f, -7}, {1e6f + 0.5f, 1000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
    }
}

TEST(MathfTest, FloorAndCeilToIntFollowTheNumberLine)
{
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
}

TEST(MathfTest, SignTreatsZeroAsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(MathfTest, ClampAndInterpolation)
{
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    // Lerp limits the factor 2 to 1 and stops at 4, while the unclamped form runs on to 2 + 2 * 2
    // = 6.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A range of zero width gives 0 instead of dividing by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
}

TEST(MathfTest, MoveTowardsStopsOnTarget)
{
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay)
{
    struct Case {
        float current;
        float target;
        float delta;
    };
    // From 10 to 350 the direct way is 340, so the short way is -20. An exact half turn is
    // reported as +180 whichever way it is written.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-90, 90, 180}, {30, 30, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result is not wrapped: 350 plus half of 20 is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The remaining 20 degrees fit in the step, so the target is returned as given, 10 rather than
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

TEST(MathfTest, RepeatAndPingPong)
{
    EXPECT_NEAR(Mathf::Repeat(7.0f, 3.0f), 1.0f, 1e-6f);
    // Negative input wraps up into the range, unlike fmod, which would give -1.
    EXPECT_NEAR(Mathf::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
    // One past the top at 3 comes back down by 1.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1.0f, 3.0f), 1.0f, 1e-6f);
}

TEST(MathfTest, ApproximatelyIsRelative)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of 0.5 is tiny beside a million, while 1e-6 beside zero is not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot)
{
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // The velocity is updated through the reference and feeds the next call; 200 calls of 0.02
        // s cover 4 s, far beyond the 0.3 s smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(MathfTest, SmoothDampRespectsSpeedLimit)
{
    float velocity = 0.0f;
    const float value = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.02f);
    // At most 5 units per second for 0.02 s allows 0.1, plus a little for rounding.
    EXPECT_LE(value, 5.0f * 0.02f + 1e-4f);
    EXPECT_GT(value, 0.0f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // The samples run from -50 to about 224 in x, so negative coordinates and many cells are
        // covered.
        const float x = static_cast<float>(i) * 0.137f - 50.0f;
        const float y = static_cast<float>(i % 37) * 0.291f + 3.3f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        // Smooth: a tiny step moves the value only a little.
        ASSERT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
        lowest = Mathf::Min(lowest, n);
        highest = Mathf::Max(highest, n);
    }
    // Not a constant: it actually varies over the plane.
    EXPECT_GT(highest - lowest, 0.3f);
    // At whole-number coordinates the noise sits at its midpoint, which is why the samples above
    // use fractional steps.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -4.0f), 0.5f);
}

} // namespace
} // namespace Engine
