/*
 * Simulates a burst without stepping its particles. Play draws a velocity and a life scale for
 * each one, Update only advances the shared age, and CollectParticles computes position, size and
 * colour from that age. Every instance sits in the registry from construction to destruction,
 * which is the list All returns.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/InstanceRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A private generator: the look of an explosion must not draw from the game's shared random
// source, or turning effects on would change how a seeded run plays.
float NextUnit(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
} // namespace

// The odd multiplier gives different ids different states, so bursts do not share one pattern.
ParticleBurst::ParticleBurst() : rng_(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + 1u)
{
    InstanceRegistry<ParticleBurst>::Add(this, registryIndex_);
}
ParticleBurst::~ParticleBurst() { InstanceRegistry<ParticleBurst>::Remove(registryIndex_); }

const std::vector<ParticleBurst*>& ParticleBurst::All() { return InstanceRegistry<ParticleBurst>::List(); }

void ParticleBurst::Awake()
{
    if (playOnAwake) Play();
}

void ParticleBurst::Play()
{
    // A replay replaces the running burst, and as rng_ carries on, its pattern differs.
    seeds_.clear();
    const int n = std::max(0, count);
    seeds_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Uniform direction on the sphere, then folded toward the sky by upwardBias.
        float z = 2.0f * NextUnit(rng_) - 1.0f;
        float a = 2.0f * Mathf::PI * NextUnit(rng_);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
        // With a bias of 0.6, y = -0.5 becomes 0.1; at 1 it is mirrored to 0.5.
        if (dir.y < 0.0f) dir.y = Mathf::Lerp(dir.y, -dir.y, Mathf::Clamp01(upwardBias));
        float s = speed * (0.5f + 0.5f * NextUnit(rng_));
        // Folding shortens the vector, so it is normalized again before taking a speed between
        // half and full.
        seeds_.push_back({dir.normalized() * s, 0.6f + 0.4f * NextUnit(rng_)});
    }
    age_ = 0.0f;
    playing_ = true;
}

void ParticleBurst::Update()
{
    if (!playing_) return;
    age_ += Time::deltaTime();
    // Life scales run from 0.6 to 1, so no particle outlasts the full lifetime.
    if (age_ >= lifetime) {
        playing_ = false;
        if (destroyWhenDone) Destroy(gameObject());
    }
}

void ParticleBurst::CollectParticles(std::vector<Particle>& out) const
{
    if (!playing_ || lifetime <= 0.0f) return;
    const Vector3 origin = transform()->position();
    for (const Seed& s : seeds_) {
        float life = lifetime * s.lifeScale;
        if (age_ >= life) continue;
        float t = age_ / life;
        // Uses the age in seconds, not t: with gravity 6, a particle has dropped 0.75 units after
        // half a second.
        Vector3 p = origin + s.velocity * age_ + Vector3{0.0f, -0.5f * gravity * age_ * age_, 0.0f};
        // Grows quickly from a spark to full size, then shrinks away.
        float grow = Mathf::Clamp01(t * 6.0f);
        // Growth is complete at t = 1/6; at t = 0.5 the size factor is 0.75, and it nears 0 as t
        // approaches 1.
        out.push_back({p, size * grow * (1.0f - t * t), Color::Lerp(startColor, endColor, t)});
    }
}

FLOTSAM_COMPONENT(ParticleBurst, "ParticleBurst", [](auto& f) {
    f.Field("count", &ParticleBurst::count);
    f.Field("speed", &ParticleBurst::speed);
    f.Field("lifetime", &ParticleBurst::lifetime);
    f.Field("size", &ParticleBurst::size);
    f.Field("startColor", &ParticleBurst::startColor);
    f.Field("endColor", &ParticleBurst::endColor);
    f.Field("gravity", &ParticleBurst::gravity);
    f.Field("upwardBias", &ParticleBurst::upwardBias);
    f.Field("playOnAwake", &ParticleBurst::playOnAwake);
    f.Field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
});

} // namespace Engine
