/*
 * Adds a four-component vector with componentwise arithmetic, built from single values or from a
 * Vector3 plus w.
 */
#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// Homogeneous coordinates and matrix rows/columns; game code rarely needs more than this.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }
    // By the usual homogeneous convention, w = 1 marks a point, which translation moves, and w = 0
    // a direction, which it does not.
    constexpr Vector4(const Vector3& v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    // There is no range check: an index other than 0, 1 or 2 selects w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Drops w without dividing by it, so a projected point needs that division separately.
    Vector3 xyz() const { return {x, y, z}; }
    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
// Compares squared distance, so components may differ slightly, by less than 1e-5 overall.
inline bool operator==(const Vector4& a, const Vector4& b) { return Vector4::Dot(a - b, a - b) < 1e-10f; }
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

} // namespace Engine
