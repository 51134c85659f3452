/*
 * Builds transform and projection matrices, applies them to points and directions, and inverts
 * them. Most code goes through the (row, column) accessor, which hides the column-major storage,
 * so the formulas read as they would on paper. The factories fill a local matrix that starts as
 * zero or as the identity, and set only the elements that differ. The determinant and both inverse
 * methods share one file-local cofactor computation, and inverse only turns the empty result of
 * TryInverse into the zero matrix. No state is kept between calls.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

Matrix4x4 Matrix4x4::identity()
{
    Matrix4x4 m;
    m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::FromRows(const std::array<float, 16>& rowMajor)
{
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The two layouts differ: input element 3 (row 0, column 3) lands in storage slot 12,
            // which is where GetPosition reads x. A plain array copy would transpose the matrix.
            m(r, c) = rowMajor[static_cast<std::size_t>(r * 4 + c)];
        }
    }
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t)
{
    Matrix4x4 m = identity();
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation)
{
    // The formulas below hold only for a unit quaternion; any other length would mix scaling into
    // the rotation. A quarter turn about z has z = w = 0.7071, so zz = wz = 0.5, which gives m(0,
    // 0) = 0 and m(1, 0) = 1: the x axis goes to y.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m = identity();
    m(0, 0) = 1.0f - 2.0f * (yy + zz);
    m(0, 1) = 2.0f * (xy - wz);
    m(0, 2) = 2.0f * (xz + wy);
    m(1, 0) = 2.0f * (xy + wz);
    m(1, 1) = 1.0f - 2.0f * (xx + zz);
    m(1, 2) = 2.0f * (yz - wx);
    m(2, 0) = 2.0f * (xz - wy);
    m(2, 1) = 2.0f * (yz + wx);
    m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s)
{
    Matrix4x4 m;
    m(0, 0) = s.x;
    m(1, 1) = s.y;
    m(2, 2) = s.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // Gives the same result as Translate * Rotate * Scale without two full products. Scaling on
    // the right multiplies whole columns of the rotation, and translating on the left only fills
    // the last column, because the bottom row is (0, 0, 0, 1). Multiplying rows instead would
    // scale after rotating.
    Matrix4x4 m = Rotate(rotation);
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

// Needs a non-zero aspect, zNear different from zFar, and a field of view strictly between 0 and
// 180 degrees. With zNear 1 and zFar 3, depth is -2, m(2, 2) is -2 and m(2, 3) is -3. A point at z
// = -1 gets clip z -1 and w 1, so depth -1; one at z = -3 gets 3 and w 3, so depth 1.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (zFar + zNear) / depth;
    m(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, the distance in front of the camera, so the later divide shrinks far
    // objects. m(3, 3) has to stay 0 for this, which is why m starts as the zero matrix and not
    // the identity.
    m(3, 2) = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // Each axis is scaled to a width of 2 and then shifted to be centred on 0. With left 0 and
    // right 10, the scale is 0.2 and the offset -1, so x = 0 maps to -1 and x = 10 to 1. The
    // bottom row stays that of the identity, so w remains 1. Opposite planes must differ.
    Matrix4x4 m = identity();
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up)
{
    // When from equals to there is no direction to face, and LookRotation answers with the
    // identity, so the result is a plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector4 Matrix4x4::GetColumn(int column) const
{
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Vector4 Matrix4x4::GetRow(int row) const
{
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetColumn(int column, const Vector4& v)
{
    for (int r = 0; r < 4; ++r) {
        (*this)(r, column) = v[r];
    }
}

void Matrix4x4::SetRow(int row, const Vector4& v)
{
    for (int c = 0; c < 4; ++c) {
        (*this)(row, c) = v[c];
    }
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    // Needs a non-zero w. Under a Perspective matrix w is -p.z, so points in the camera's own
    // plane z = 0 have no finite image.
    const Vector4 r = *this * Vector4(p, 1.0f);
    const float inverseW = 1.0f / r.w;
    return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    // Same as multiplying with w = 0, which drops the last column. The result keeps any scale in
    // the matrix, so a unit direction may come back with another length.
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            t(c, r) = (*this)(r, c);
        }
    }
    return t;
}

namespace {

// Cofactors of a 4x4 matrix via 2x2 sub-determinants of the top and bottom row pairs.
struct Cofactors {
    std::array<float, 16> adjugate{};
    float determinant = 0.0f;
};

Cofactors ComputeCofactors(const Matrix4x4& m)
{
    const float a00 = m(0, 0), a01 = m(0, 1), a02 = m(0, 2), a03 = m(0, 3);
    const float a10 = m(1, 0), a11 = m(1, 1), a12 = m(1, 2), a13 = m(1, 3);
    const float a20 = m(2, 0), a21 = m(2, 1), a22 = m(2, 2), a23 = m(2, 3);
    const float a30 = m(3, 0), a31 = m(3, 1), a32 = m(3, 2), a33 = m(3, 3);

    // Each s is a 2x2 determinant from rows 0 and 1, each c one from rows 2 and 3. The indices 0
    // to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23 in both sets.
    const float s0 = a00 * a11 - a10 * a01;
    const float s1 = a00 * a12 - a10 * a02;
    const float s2 = a00 * a13 - a10 * a03;
    const float s3 = a01 * a12 - a11 * a02;
    const float s4 = a01 * a13 - a11 * a03;
    const float s5 = a02 * a13 - a12 * a03;
    const float c5 = a22 * a33 - a32 * a23;
    const float c4 = a21 * a33 - a31 * a23;
    const float c3 = a21 * a32 - a31 * a22;
    const float c2 = a20 * a33 - a30 * a23;
    const float c1 = a20 * a32 - a30 * a22;
    const float c0 = a20 * a31 - a30 * a21;

    Cofactors out;
    // Laplace expansion along the top two rows: each s meets the c of the two columns it leaves
    // out, so the indices in a product add up to 5. For the identity only s0 * c5 = 1 * 1 remains.
    out.determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Row-major adjugate (transpose of the cofactor matrix).
    out.adjugate = {
        a11 * c5 - a12 * c4 + a13 * c3,  -a01 * c5 + a02 * c4 - a03 * c3, a31 * s5 - a32 * s4 + a33 * s3,
        -a21 * s5 + a22 * s4 - a23 * s3, -a10 * c5 + a12 * c2 - a13 * c1, a00 * c5 - a02 * c2 + a03 * c1,
        -a30 * s5 + a32 * s2 - a33 * s1, a20 * s5 - a22 * s2 + a23 * s1,  a10 * c4 - a11 * c2 + a13 * c0,
        -a00 * c4 + a01 * c2 - a03 * c0, a30 * s4 - a31 * s2 + a33 * s0,  -a20 * s4 + a21 * s2 - a23 * s0,
        -a10 * c3 + a11 * c1 - a12 * c0, a00 * c3 - a01 * c1 + a02 * c0,  -a30 * s3 + a31 * s1 - a32 * s0,
        a20 * s3 - a21 * s1 + a22 * s0,
    };
    return out;
}

} // namespace

float Matrix4x4::determinant() const
{
    return ComputeCofactors(*this).determinant;
}

std::optional<Matrix4x4> Matrix4x4::TryInverse() const
{
    const Cofactors c = ComputeCofactors(*this);
    // Relative test: scale-independent, so tiny but well-shaped matrices still invert.
    float largest = 0.0f;
    for (float v : m_) {
        largest = Mathf::Max(largest, Mathf::Abs(v));
    }
    const float scale = largest * largest * largest * largest;
    if (scale == 0.0f || !std::isfinite(c.determinant) || Mathf::Abs(c.determinant) <= scale * 1e-12f) {
        return std::nullopt;
    }
    // The inverse is the adjugate divided by the determinant. The adjugate is already transposed
    // and in row-major order, so FromRows takes it directly.
    const float inverseDeterminant = 1.0f / c.determinant;
    std::array<float, 16> rows{};
    for (std::size_t i = 0; i < 16; ++i) {
        rows[i] = c.adjugate[i] * inverseDeterminant;
    }
    return FromRows(rows);
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Callers that must tell a failed inversion apart should use TryInverse, since no exception or
    // flag reports it here.
    return TryInverse().value_or(Matrix4x4());
}

bool Matrix4x4::isIdentity() const
{
    return *this == identity();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // Writing to a separate matrix keeps a = a * b correct, as both operands are still read while
    // the result fills up. Applied to a vector, the product acts as b first and then a.
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
        }
    }
    return out;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v)
{
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The tolerance is absolute and per element, so rounding from a few products is
            // forgiven in isIdentity too. Equality is therefore not transitive: 0 matches
            // 0.000008, which matches 0.000016, but 0 does not match 0.000016. Do not use it as a
            // key comparison.
            if (Mathf::Abs(a(r, c) - b(r, c)) > 1e-5f) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Engine
