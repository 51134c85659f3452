/*
 * Tests the random generator's bounds, distribution and repeatability. The generator keeps one
 * shared state, so the fixture saves it, seeds a fixed value before each test and restores the old
 * state afterwards. That makes the statistical checks repeatable: with a fixed seed they give the
 * same result on each run of the same code. Some tests reseed or overwrite the state themselves
 * and rely on the fixture to undo it.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Random::State();
        Random::InitState(12345u);
    }
    // Runs even when an ASSERT has ended the test body early, so the seeded state does not leak
    // into other tests.
    void TearDown() override { Random::SetState(saved_); }

private:
    RandomState saved_;
};

TEST_F(RandomTest, IntegerRangeExcludesUpperBoundAndCoversEveryValue)
{
    struct Case {
        int a;
        int b;
    };
    const Case cases[] = {{0, 2}, {-3, 3}, {1, 8}, {0, 1}, {5, 6}, {-10, -7}};
    for (const Case& c : cases) {
        // One counter per value in [a, b): the range -3 to 3 needs six. The cases here all have b
        // greater than a, since a negative size would convert to a huge unsigned one.
        std::vector<int> counts(static_cast<std::size_t>(c.b - c.a), 0);
        for (int i = 0; i < 4000; ++i) {
            const int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            // Shifting by a turns the value into an index, so -3 lands in slot 0. The two ASSERTs
            // above keep an out-of-range draw from indexing past the vector.
            ++counts[static_cast<std::size_t>(v - c.a)];
        }
        for (std::size_t k = 0; k < counts.size(); ++k) {
            // The widest range has seven values, about 571 draws each, so an empty counter means a
            // value cannot be reached.
            EXPECT_GT(counts[k], 0) << "value " << c.a + static_cast<int>(k) << " never drawn in [" << c.a << ", "
                                    << c.b << ")";
        }
    }
}

TEST_F(RandomTest, IntegerRangeIsRoughlyUniform)
{
    std::array<int, 7> counts{};
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<std::size_t>(Random::Range(0, 7))];
    }
    for (int c : counts) {
        // Expected 10000 each; six standard deviations is about 560.
        EXPECT_NEAR(c, draws / 7, 600);
    }
}

TEST_F(RandomTest, EmptyIntegerRangeGivesLowerBound)
{
    // When the upper bound is equal to or below the lower one, the lower bound comes back.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-1, -5), -1);
}

TEST_F(RandomTest, ExtremeIntegerRangeDoesNotOverflow)
{
    for (int i = 0; i < 1000; ++i) {
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
        // The span is 4294967295, so computing b - a in int would overflow.
        const int v = Random::Range(-2147483647 - 1, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

TEST_F(RandomTest, FloatMappingReachesBothEnds)
{
    EXPECT_EQ(Random::UnitFromSteps(0), 0.0f);
    EXPECT_EQ(Random::UnitFromSteps(Random::kUnitSteps), 1.0f);
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{0.1f, 0.7f}, {-1.0f, 1.0f}, {3.3f, -2.9f}, {1e-3f, 1e4f}};
    for (const Case& c : cases) {
        // Both ends must match exactly, not nearly, because rounding in a + (b - a) * t can miss
        // b. The third case runs downward, from 3.3 to -2.9.
        EXPECT_EQ(Random::FromUnit(c.a, c.b, 0.0f), c.a);
        EXPECT_EQ(Random::FromUnit(c.a, c.b, 1.0f), c.b);
        const float mid = Random::FromUnit(c.a, c.b, 0.5f);
        EXPECT_NEAR(mid, (c.a + c.b) * 0.5f, 1e-3f);
    }
}

TEST_F(RandomTest, FloatDrawsStayWithinBounds)
{
    // Each starts at the opposite end of the range, so the first draws pull them to real values.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(-2.5f, 0.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.5f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST_F(RandomTest, SameSeedReplaysAndStateRestores)
{
    Random::InitState(99u);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::Range(0.0f, 100.0f));
    }
    Random::InitState(99u);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Random::Range(0.0f, 100.0f), first[static_cast<std::size_t>(i)]) << "draw " << i;
    }

    // Every draw advances the state, so the same calls must follow the restore in the same order
    // to give the same results.
    const RandomState mark = Random::State();
    const int a = Random::Range(0, 1000000);
    const Vector3 b = Random::onUnitSphere();
    Random::SetState(mark);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::onUnitSphere(), b);

    Random::InitState(100u);
    int differing = 0;
    for (int i = 0; i < 50; ++i) {
        differing += Random::Range(0.0f, 100.0f) != first[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    // A few equal values are tolerated, since two seeds may agree by chance.
    EXPECT_GT(differing, 45);
}

TEST_F(RandomTest, ZeroStateIsReplacedByAWorkingOne)
{
    Random::SetState(RandomState{});
    EXPECT_NE(Random::State(), RandomState{});
    // A working generator may return 0 once, so three draws are combined and at least one must
    // have a bit set.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, GeometricDrawsHaveTheirShapes)
{
    Vector3 sphereSum;
    Vector2 discSum;
    int discOuterHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sphereSum += s;
        const Vector2 d = Random::insideUnitCircle();
        ASSERT_LE(d.sqrMagnitude(), 1.0f);
        discSum += d;
        // Uniform by area: 3/4 of the points lie beyond radius 0.5.
        discOuterHalf += d.sqrMagnitude() > 0.25f ? 1 : 0;
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Centred: means near zero.
    EXPECT_LT((sphereSum / static_cast<float>(draws)).magnitude(), 0.03f);
    // A mean over 20000 draws typically strays from zero by well under 0.01, so 0.03 catches a
    // lopsided distribution without tripping on noise.
    EXPECT_LT((discSum / static_cast<float>(draws)).magnitude(), 0.03f);
    EXPECT_NEAR(static_cast<float>(discOuterHalf) / draws, 0.75f, 0.02f);
}

} // namespace
} // namespace Engine
