/*
 * Checks the axis-aligned box type, which is built from a centre and a full size and works with
 * half sizes. Faces belong to the box, so points on them and boxes that merely touch count as
 * hits.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(BoundsTest, MinMaxAndSize)
{
    // The negative depth of -6 is taken as 6, giving a half size of 3 and z from 0 to 6.
    const Bounds b(Vector3(1, 2, 3), Vector3(2, 4, -6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    Bounds c;
    // The corners are passed in swapped order and must still give the same box.
    c.SetMinMax(Vector3(2, 4, 6), Vector3(0, 0, 0));
    EXPECT_EQ(c, b);
}

TEST(BoundsTest, ContainsIncludesFaces)
{
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    struct Case {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0, 0}, true}, {{1, 1, 1}, true}, {{1.01f, 0, 0}, false}, {{0, -1.5f, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p;
    }
}

TEST(BoundsTest, IntersectsIncludesTouching)
{
    const Bounds a(Vector3::zero(), Vector3(2, 2, 2));
    // The second box spans x from 1 to 3 and shares only the face at x = 1; at centre 2.1 it
    // begins at 1.1 and misses.
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(0.5f, 0.5f, 0), Vector3(1, 1, 1))));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(0, 0, -3), Vector3(2, 2, 2))));
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsNeeded)
{
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // This box reaches y = 5 + 0.5, so only the upper y limit moves.
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    // Expand adds to the full size, so each face moves out by half the amount, 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.max(), Vector3(4, 6.5f, 2));
}

TEST(BoundsTest, ClosestPointAndDistance)
{
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(4, 5, 0)), Vector3(1, 1, 0));
    // The nearest point is (1, 1, 0), leaving differences of 3 and 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(0.2f, 0.2f, 0.2f)), 0.0f);
}

} // namespace
} // namespace Engine
