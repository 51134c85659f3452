#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <array>
#include <optional>

namespace Engine {

// 4x4 float matrix acting on column vectors (p' = M * p), stored column-major so it can be handed
// to OpenGL as is. Camera space follows the OpenGL habit: the camera looks down its -z axis and
// Perspective maps the visible depth range to clip z in [-1, 1].
class Matrix4x4 {
public:
    // Zero matrix; use identity() for the neutral transform.
    constexpr Matrix4x4() = default;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    // Element-by-element in row-major reading order, which is how a matrix is written on paper.
    static Matrix4x4 FromRows(const std::array<float, 16>& rowMajor);

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // Vertical field of view in degrees; see the class comment for the clip conventions.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The pose of an object at `from` whose forward (+z) faces `to`: an object-to-world matrix,
    // not a view matrix. A camera's view matrix is the inverse of its pose with z negated.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    float& operator()(int row, int column) { return m_[static_cast<std::size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m_[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m_.data(); }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    Vector3 GetPosition() const { return {m_[12], m_[13], m_[14]}; }

    // Full projective transform including the divide by w (for projection matrices).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform, ignoring the bottom row: cheaper, and right for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Directions: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    Matrix4x4 transpose() const;
    float determinant() const;
    // nullopt when the matrix is singular (or nearly so).
    std::optional<Matrix4x4> TryInverse() const;
    // The zero matrix when singular, so a bad camera yields nothing on screen instead of garbage.
    Matrix4x4 inverse() const;

    bool isIdentity() const;

private:
    std::array<float, 16> m_{};
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

} // namespace Engine
