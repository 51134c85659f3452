#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <cstdint>

namespace Engine {
class Animator;
}
namespace Velk::Units {
class Unit;
}

namespace Velk::Battle {

// Makes a unit's fire readable: while its animator's "Shoot" is on and it has a target, a
// muzzle flash and a tracer leave it a few times a second and the unit it hits flashes. Purely a
// look: it reads the unit and changes nothing, and its timing jitter has its own generator, so
// the game's random stream and every replay stay as they were.
class ShotEffects : public Engine::Behaviour {
public:
    // Seconds between shots, before a jitter of up to a third of it.
    float interval = 0.35f;
    // Height of the muzzle and of the hit point above the units' feet.
    float muzzleHeight = 1.0f;
    float hitHeight = 0.9f;
    Engine::Color tracerColor{1.0f, 0.88f, 0.45f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

    // Shots made so far (a look only; for tests).
    int shots() const { return shots_; }

private:
    float NextInterval();
    // The unit and its animator's "Shoot", found once and found again only when the unit goes or
    // its animator is another one (every unit asks every frame).
    const Units::Unit* FindUnit();
    bool Shooting(const Engine::Animator& animator);
    Engine::Ref<Units::Unit> unit_;
    Engine::Ref<const Engine::Animator> shootOf_;
    const bool* shoot_ = nullptr;
    float wait_ = 0.0f;
    int shots_ = 0;
    std::uint32_t rng_ = 0;
};

} // namespace Velk::Battle
