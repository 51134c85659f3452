#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Engine {

// Scalar helpers with the semantics game code expects from a game engine: degrees for angles
// at the API surface, clamped interpolation by default, and rounding that sends halves to even.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 360.0f / (PI * 2.0f);
    // The smallest positive float (a denormal), used as "practically zero" in tolerance tests.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int i) { return i < 0 ? -i : i; }
    // Zero counts as positive: callers use this to pick a direction and never want 0 back.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0, so a caller reducing an empty collection gets a harmless value.
    static float Min(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::min(values); }
    static int Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
    static float Max(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::max(values); }
    static int Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }

    static float Clamp(float value, float min, float max)
    {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static int Clamp(int value, int min, int max)
    {
        if (value < min) {
            return min;
        }
        return value > max ? max : value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value sits between a and b, clamped to [0, 1]; a degenerate range gives 0.
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
    static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Steps toward target by at most maxDelta and never past it; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta)
    {
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a relative tolerance of one part in a million (absolute near zero).
    static bool Approximately(float a, float b)
    {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Wraps t into [0, length]; works for negative t as well (unlike fmod).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length)
    {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Critically damped spring toward target (the usual game-camera smoothing). The engine clock
    // is not visible from here, so the step duration is always passed in.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
    static float Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
    static int RoundToInt(float f) { return static_cast<int>(RoundHalfEven(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    // Smooth deterministic gradient noise, in [0, 1]; the same (x, y) always gives the same value
    // and whole-number coordinates give 0.5.
    static float PerlinNoise(float x, float y);

private:
    // Independent of the floating-point rounding mode; done in double so f - floor(f) is exact.
    static double RoundHalfEven(float f)
    {
        const double d = f;
        const double lower = std::floor(d);
        const double diff = d - lower;
        if (diff > 0.5) {
            return lower + 1.0;
        }
        if (diff < 0.5) {
            return lower;
        }
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
};

} // namespace Engine
