#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace Engine {

// Complete generator state, for saving a run and resuming it draw for draw.
struct RandomState {
    std::uint32_t s[4] = {0, 0, 0, 0};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// The one shared random source (xoshiro128**). It starts from a fixed seed, so a headless run that
// never seeds replays exactly; the runner and tests may reseed it. Not thread-safe: the game draws
// from the main thread only.
class Random {
public:
    Random() = delete;

    static constexpr std::uint32_t kDefaultSeed = 0x5EA5EED5u;

    static void InitState(std::uint32_t seed);
    static RandomState State();
    // An all-zero state would make the generator output zeros forever; it is replaced by the
    // default seed's state.
    static void SetState(const RandomState& state);

    // Uniform integer in [a, b), b excluded. An empty range (b <= a) returns a rather than failing,
    // so a caller drawing from [n / 2, n) with n = 1 simply gets 0. Consumes at least one draw.
    static int Range(int a, int b);
    // Uniform float between a and b with both ends reachable (either order of a and b).
    static float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform point in the unit disc (length <= 1).
    static Vector2 insideUnitCircle();
    // Uniform direction: a point on the unit sphere, length 1.
    static Vector3 onUnitSphere();
    // Uniform point in the unit ball (length <= 1).
    static Vector3 insideUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();

    // The raw 32-bit output of the generator.
    static std::uint32_t NextUInt();

    // Mapping used by value(): integers 0 ... kUnitSteps onto [0, 1] exactly (0 -> 0, kUnitSteps -> 1).
    static constexpr std::uint32_t kUnitSteps = 1u << 24;
    static float UnitFromSteps(std::uint32_t steps) { return static_cast<float>(steps) / static_cast<float>(kUnitSteps); }
    // Mapping used by Range(float): t in [0, 1] onto the range, hitting a at 0 and b at 1 exactly
    // (plain a + (b - a) * t can round past or short of b).
    static float FromUnit(float a, float b, float t);

private:
    // Uniform integer in [0, bound), bound > 0, without modulo bias (Lemire's method).
    static std::uint32_t Below(std::uint32_t bound);
};

} // namespace Engine
