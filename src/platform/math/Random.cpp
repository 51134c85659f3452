/*
 * Draws integers, floats, points and rotations from a single state shared by all callers. Floats,
 * points and rotations come down to value(), which scales an integer from Below, and Below takes
 * its bits from NextUInt, the one function that steps the state. NextUInt reaches that state
 * through Current, which seeds it on first use, so no setup call is needed. Adding, removing or
 * reordering a draw shifts what later draws of a replayed run return.
 */
#include "platform/math/Random.h"

#include "platform/math/Mathf.h"

namespace Engine {

namespace {

RandomState g_state;
// Both setters raise this too; otherwise Current would overwrite their state with the default seed
// on the next draw.
bool g_seeded = false;

std::uint32_t SplitMix32(std::uint32_t& x)
{
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// The four inputs to the mixer differ and its mixing is one-to-one, so at most one word can be
// zero. Even seed 0 therefore gives a usable state.
RandomState StateFromSeed(std::uint32_t seed)
{
    RandomState state;
    std::uint32_t x = seed;
    for (auto& word : state.s) {
        word = SplitMix32(x);
    }
    return state;
}

bool IsZero(const RandomState& state)
{
    return (state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0;
}

RandomState& Current()
{
    // Lazily seeded so the first draw of a run is reproducible without anyone calling InitState.
    if (!g_seeded) {
        g_state = StateFromSeed(Random::kDefaultSeed);
        g_seeded = true;
    }
    return g_state;
}

std::uint32_t Rotl(std::uint32_t x, int k)
{
    // k must be 1 to 31: a k of 0 would shift right by the full 32 bits, which is undefined.
    return (x << k) | (x >> (32 - k));
}

// Uniform in [-1, 1], both ends included.
float SignedUnit()
{
    return Random::value() * 2.0f - 1.0f;
}

} // namespace

void Random::InitState(std::uint32_t seed)
{
    g_state = StateFromSeed(seed);
    g_seeded = true;
}

RandomState Random::State()
{
    // Going through Current means a save taken before the first draw holds the seeded state, not
    // zeros.
    return Current();
}

void Random::SetState(const RandomState& state)
{
    g_state = IsZero(state) ? StateFromSeed(kDefaultSeed) : state;
    g_seeded = true;
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t* s = Current().s;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    // Taken before s[1] changes below. The xors feed one another, so reordering them yields a
    // different sequence.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

std::uint32_t Random::Below(std::uint32_t bound)
{
    // The high half of the 64-bit product is the result, the low half decides on rejection. With
    // bound 6, a draw of 0x80000000 gives high 3 and low 0.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // The unsigned wrap makes this 2^32 mod bound without 64-bit division. For bound 6 it is
        // 4, so the low half 0 above is redrawn. As the threshold is below bound, the outer test
        // skips the division for most draws when bound is small.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int a, int b)
{
    if (b <= a) {
        // Still advance the generator so the draw count does not depend on the bounds.
        NextUInt();
        return a;
    }
    // Widened because b - a can overflow int: the full int range spans 4294967295, which still
    // fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::FromUnit(float a, float b, float t)
{
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    const float v = a + (b - a) * t;
    // Rounding may carry v slightly past an end; Min and Max keep the clamp valid when a > b.
    return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b));
}

float Random::Range(float a, float b)
{
    return FromUnit(a, b, value());
}

float Random::value()
{
    // The extra 1 makes kUnitSteps itself reachable. A float holds integers up to 2^24 exactly, so
    // both conversions are exact.
    return UnitFromSteps(Below(kUnitSteps + 1u));
}

Vector2 Random::insideUnitCircle()
{
    // Rejection keeps the density exactly uniform and the result never outside the disc.
    for (;;) {
        // About 79% of the square lies in the disc, so the number of draws used varies from call
        // to call.
        const Vector2 p(SignedUnit(), SignedUnit());
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere()
{
    // Uniform height plus uniform longitude is uniform on the sphere (Archimedes).
    const float z = SignedUnit();
    const float angle = value() * 2.0f * Mathf::PI;
    // Radius of the sphere's horizontal slice at height z: 0.8 when z is 0.6.
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    const Vector3 p(r * std::cos(angle), r * std::sin(angle), z);
    const float length = p.magnitude();
    return p / length;
}

Vector3 Random::insideUnitSphere()
{
    for (;;) {
        const Vector3 p(SignedUnit(), SignedUnit(), SignedUnit());
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Quaternion Random::rotation()
{
    // Shoemake's method: three uniforms give a uniform unit quaternion.
    const float u1 = value();
    const float u2 = value() * 2.0f * Mathf::PI;
    const float u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b sum to 1 (u1 = 0.36 gives 0.8 and 0.6), so normalising only removes
    // rounding error.
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

} // namespace Engine
