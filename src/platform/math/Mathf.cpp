#include "platform/math/Mathf.h"

#include <cstdint>

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Padé approximation of exp(-x); accurate enough for any sensible frame time and cheap.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

namespace {

// Integer hash of a lattice corner; cheap and well mixed, so no permutation table is needed.
std::uint32_t HashCorner(std::int32_t ix, std::int32_t iy)
{
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 0x8da6b343u ^ static_cast<std::uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Dot product of the offset with one of eight gradients of length at most 1 along axes and diagonals
// (diagonals scaled so the output stays within [-1, 1]).
float Gradient(std::uint32_t hash, float dx, float dy)
{
    constexpr float d = 0.70710678f;
    switch (hash & 7u) {
    case 0: return dx;
    case 1: return -dx;
    case 2: return dy;
    case 3: return -dy;
    case 4: return d * (dx + dy);
    case 5: return d * (dx - dy);
    case 6: return d * (-dx + dy);
    default: return d * (-dx - dy);
    }
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

} // namespace

float Mathf::PerlinNoise(float x, float y)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float dx = x - fx;
    const float dy = y - fy;

    const float n00 = Gradient(HashCorner(ix, iy), dx, dy);
    const float n10 = Gradient(HashCorner(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = Gradient(HashCorner(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = Gradient(HashCorner(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);

    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // With unit-length gradients the 2D value lies within about ±0.71; scale it to use the range.
    return Clamp01(0.5f + 0.5f * n * 1.41421356f);
}

} // namespace Engine
