/*
 * Checks the conversion between 3D rotations, with y up, and angles and points in the 2D physics
 * plane, where world x and z become plane x and y. The parameterised cases send each yaw, in
 * degrees, both ways: reading an angle out of a rotation and writing one into it. The last case
 * moves a plane point into a frame's own axes.
 */
#include "platform/math/Mathf.h"
#include "platform/physics/PlaneFrame.h"

#include <gtest/gtest.h>

namespace PhysicsTests {
namespace {

using Engine::PlaneFrame;
using Engine::Quaternion;
using Engine::Vector3;

class PlaneFrameTest : public ::testing::TestWithParam<float> {};

// Box2D turns the body's local +y (the object's forward) to where the object's forward points.
TEST_P(PlaneFrameTest, BodyAngleTurnsForwardLikeTheYaw)
{
    const float yaw = GetParam();
    for (const Quaternion& q : {Quaternion::Euler(0.0f, yaw, 0.0f), Quaternion::Euler(20.0f, yaw, -15.0f)}) {
        const Vector3 f = q * Vector3::forward();
        const b2Vec2 turned = b2Mul(b2Rot(PlaneFrame::AngleOf(q)), b2Vec2(0.0f, 1.0f));
        // The tilted rotation leaves part of f in y, so x and z must be scaled back to unit length
        // to match the 2D direction.
        const float len = std::sqrt(f.x * f.x + f.z * f.z);
        EXPECT_NEAR(turned.x, f.x / len, 1e-5f);
        EXPECT_NEAR(turned.y, f.z / len, 1e-5f);
    }
}

TEST_P(PlaneFrameTest, WithAngleSetsTheYawAndKeepsTheTilt)
{
    const float yaw = GetParam();
    const Quaternion tilted = Quaternion::Euler(12.0f, 70.0f, -8.0f);
    // Yaw and plane angle have opposite signs: a yaw of 90 turns forward from +z to +x, in the
    // plane from +y to +x, which is -PI/2.
    const Quaternion turned = PlaneFrame::WithAngle(tilted, -yaw * Engine::Mathf::Deg2Rad);
    EXPECT_NEAR(PlaneFrame::AngleOf(turned), PlaneFrame::AngleOf(Quaternion::Euler(12.0f, yaw, -8.0f)), 1e-4f);
    EXPECT_LT(Quaternion::Angle(turned, Quaternion::Euler(12.0f, yaw, -8.0f)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, PlaneFrameTest, ::testing::Values(0.0f, 30.0f, 90.0f, 135.0f, -60.0f));

TEST(PlaneFrameLocal, PointsComeInTheFramesOwnAxes)
{
    // At a quarter turn the frame's +x points along plane +y, so the offset (0, 1) reads as (1,
    // 0).
    const PlaneFrame frame{{2.0f, 3.0f}, Engine::Mathf::PI / 2.0f};
    const b2Vec2 local = frame.ToLocal({2.0f, 4.0f}); // one unit along the frame's local +x
    EXPECT_NEAR(local.x, 1.0f, 1e-6f);
    EXPECT_NEAR(local.y, 0.0f, 1e-6f);
}

} // namespace
} // namespace PhysicsTests
