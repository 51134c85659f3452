#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A short burst of particles thrown out from the object's position (explosions, splashes);
// the cloud moves with the object.
// It plays when it wakes (playOnAwake) or on Play(); each particle flies outward with gravity,
// shrinks and shifts from startColor to endColor over its lifetime. With destroyWhenDone the
// whole object is destroyed once the last particle has died, so an effect template cleans up
// after itself. The motion is a closed form of the burst's age, so it is the same at any frame rate.
class ParticleBurst : public Behaviour {
public:
    ParticleBurst();
    ~ParticleBurst() override;

    int count = 24;
    float speed = 4.0f;
    float lifetime = 0.8f;
    float size = 0.35f;
    Color startColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color endColor{0.25f, 0.2f, 0.2f, 0.0f};
    // Downward acceleration in units per second squared.
    float gravity = 6.0f;
    // 0 throws in every direction; 1 only into the upper half.
    float upwardBias = 0.6f;
    bool playOnAwake = true;
    bool destroyWhenDone = true;

    struct Particle {
        Vector3 position;
        float size = 0.0f;
        Color color;
    };

    void Play();
    bool isPlaying() const { return playing_; }
    // Seconds since the burst started.
    float age() const { return age_; }
    // The live particles at the current age, in world space (appended to out).
    void CollectParticles(std::vector<Particle>& out) const;

    static const std::vector<ParticleBurst*>& All();

public:
    void Awake() override;
    void Update() override;

private:
    struct Seed {
        Vector3 velocity;
        float lifeScale;
    };
    std::vector<Seed> seeds_;
    float age_ = 0.0f;
    bool playing_ = false;
    std::uint32_t rng_;
    template <class> friend class InstanceRegistry;
    std::size_t registryIndex_ = 0;
};

} // namespace Engine
