/*
 * Checks 4x4 matrix layout, composition, inversion and camera projections against values worked
 * out by hand. The tests are independent: each builds matrices from factories, applies them to
 * points or reads single cells, and compares with a tolerance where trigonometry or division
 * brings rounding. The inverse test also draws from the shared random generator, so it saves that
 * state and puts it back.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Random.h"

#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

using Testing::ExpectNear;

TEST(Matrix4x4Test, StorageIsColumnMajor)
{
    // Element (row, column) sits at index column * 4 + row, so the translation in column 3 fills
    // indices 12 to 14.
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(5, 6, 7));
    EXPECT_EQ(t.data()[12], 5.0f);
    EXPECT_EQ(t.data()[13], 6.0f);
    EXPECT_EQ(t.data()[14], 7.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(5, 6, 7));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves)
{
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(10, 0, 0), r, Vector3(2, 2, 2));
    // Scaling gives (0, 0, 2), the 90 degree yaw turns that into (2, 0, 0), and the move adds 10
    // on x. MultiplyVector below leaves out the move.
    ExpectNear(m.MultiplyPoint3x4(Vector3(0, 0, 1)), Vector3(12, 0, 0));
    ExpectNear(m.MultiplyPoint(Vector3(0, 0, 1)), Vector3(12, 0, 0));
    ExpectNear(m.MultiplyVector(Vector3(0, 0, 1)), Vector3(2, 0, 0));
    EXPECT_EQ(m, Matrix4x4::Translate(Vector3(10, 0, 0)) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(Vector3(2, 2, 2)));
    const Vector3 v(0.3f, -1.2f, 2.0f);
    ExpectNear(Matrix4x4::Rotate(r).MultiplyVector(v), r * v);
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity)
{
    const RandomState saved = Random::State();
    // A fixed seed gives the same five random matrices on every run, so a nearly singular one
    // cannot turn up by chance.
    Random::InitState(7u);
    std::vector<Matrix4x4> cases = {
        Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(10, 20, 30), Vector3(1, 2, 0.5f)),
        Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50.0f),
    };
    for (int i = 0; i < 5; ++i) {
        std::array<float, 16> values{};
        for (float& v : values) {
            v = Random::Range(-3.0f, 3.0f);
        }
        cases.push_back(Matrix4x4::FromRows(values));
    }
    // Restored before the assertions, because a failing ASSERT_TRUE returns from the test at once
    // and would skip a restore placed after the loop.
    Random::SetState(saved);
    for (const Matrix4x4& m : cases) {
        const auto inv = m.TryInverse();
        ASSERT_TRUE(inv.has_value());
        const Matrix4x4 p = *inv * m;
        // Multiplied on both sides, since matrix products depend on order.
        const Matrix4x4 q = m * *inv;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(p(r, c), r == c ? 1.0f : 0.0f, 1e-3f);
                EXPECT_NEAR(q(r, c), r == c ? 1.0f : 0.0f, 1e-3f);
            }
        }
    }
}

TEST(Matrix4x4Test, SingularMatrixHasNoInverse)
{
    // The zero y scale makes the determinant 1 * 0 * 1 = 0. TryInverse reports that as an empty
    // optional, while inverse() returns the zero matrix.
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_FALSE(flat.TryInverse().has_value());
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns)
{
    const Matrix4x4 m = Matrix4x4::FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4x4 t = m.transpose();
    EXPECT_EQ(t(0, 1), 5.0f);
    EXPECT_EQ(t(3, 0), 4.0f);
    EXPECT_EQ(t.transpose(), m);
    EXPECT_EQ(m.GetRow(1), Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.GetColumn(1), Vector4(2, 6, 10, 14));
}

TEST(Matrix4x4Test, PerspectiveCentresTheAxisAndMapsDepthRange)
{
    // Arguments are the vertical view angle in degrees, the aspect ratio, and the near and far
    // distances. The camera looks down -z, so z = -1 maps to depth -1 and z = -100 to depth 1.
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 2.0f, 1.0f, 100.0f);
    const Vector3 onAxis = p.MultiplyPoint(Vector3(0, 0, -10));
    EXPECT_NEAR(onAxis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(onAxis.y, 0.0f, 1e-6f);
    EXPECT_GT(onAxis.z, -1.0f);
    EXPECT_LT(onAxis.z, 1.0f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -100)).z, 1.0f, 1e-4f);
    // A point on the top edge of the view cone lands on the top edge of the screen.
    const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, halfHeight, -10)).y, 1.0f, 1e-4f);
    // Aspect 2 makes the view twice as wide as high: at distance 10 the half height is about 5.77
    // and the half width about 11.55.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(2.0f * halfHeight, 0, -10)).x, 1.0f, 1e-4f);
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget)
{
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(0, 5, 0), Vector3(10, 5, 0), Vector3::up());
    ExpectNear(m.GetPosition(), Vector3(0, 5, 0));
    ExpectNear(m.MultiplyVector(Vector3::forward()), Vector3::right());
    ExpectNear(m.MultiplyVector(Vector3::up()), Vector3::up());
}

} // namespace
} // namespace Engine
