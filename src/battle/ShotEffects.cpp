#include "battle/ShotEffects.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/FlashEffects.h"
#include "platform/services/Application.h"
#include "units/Unit.h"

namespace Velk::Battle {

void ShotEffects::Awake()
{
    // Seeded from the object's own id: different per unit, never touching the shared source.
    rng_ = static_cast<std::uint32_t>(gameObject()->GetInstanceID()) * 2654435761u + 1u;
    wait_ = NextInterval() * 0.5f;
}

float ShotEffects::NextInterval()
{
    rng_ = rng_ * 1664525u + 1013904223u;
    const float unit = static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
    return interval * (1.0f + unit / 3.0f);
}

const Units::Unit* ShotEffects::FindUnit()
{
    // The first live Unit stays the first until it is destroyed: components are only appended.
    const Units::Unit* unit = unit_.get();
    if (unit == nullptr || unit->IsDestroying()) {
        unit_ = Engine::Ref<Units::Unit>(GetComponent<Units::Unit>());
        unit = unit_.get();
    }
    return unit;
}

bool ShotEffects::Shooting(const Engine::Animator& animator)
{
    if (shootOf_.get() != &animator) {
        shootOf_ = Engine::Ref<const Engine::Animator>(&animator);
        shoot_ = nullptr;
    }
    if (shoot_ == nullptr) shoot_ = animator.FindBool("Shoot");
    return shoot_ != nullptr && *shoot_;
}

void ShotEffects::LateUpdate()
{
    // Muzzle flashes and tracers are for the eye alone (they keep their own random numbers).
    if (!Engine::Application::presentsFrames()) return;
    const Units::Unit* unit = FindUnit();
    if (!unit || unit->Healty() <= 0.0f) return;
    const Units::Unit* target = unit->CurrentTarget();
    const Engine::Animator* animator = unit->UnitAnimator();
    if (!target || target->Healty() <= 0.0f || !animator || !Shooting(*animator)) return;
    wait_ -= Engine::Time::deltaTime();
    if (wait_ > 0.0f) return;
    wait_ = NextInterval();
    ++shots_;

    const Engine::Vector3 up = Engine::Vector3::up();
    const Engine::Vector3 from = unit->WorldPosition() + up * muzzleHeight;
    const Engine::Vector3 to = target->WorldPosition() + up * hitHeight;
    Engine::Vector3 aim = to - from;
    aim.y = 0.0f;
    const Engine::Vector3 muzzle = from + (aim.sqrMagnitude() > 1e-6f ? aim.normalized() * 0.45f : Engine::Vector3::zero());
    Engine::FlashEffects::AddFlash(muzzle, 0.55f, Engine::Color(1.0f, 0.93f, 0.55f, 1.0f), 0.08f);
    Engine::FlashEffects::AddTracer(muzzle, to, tracerColor, 0.14f);
    // The hit lands as the tracer arrives: a white flash on the unit with a red core.
    Engine::FlashEffects::AddFlash(to, 0.7f, Engine::Color(1.0f, 1.0f, 1.0f, 0.95f), 0.12f);
    Engine::FlashEffects::AddFlash(to, 0.35f, Engine::Color(1.0f, 0.25f, 0.2f, 1.0f), 0.18f);
}

} // namespace Velk::Battle

FLOTSAM_COMPONENT(Velk::Battle::ShotEffects, "Velk.Battle.ShotEffects", [](auto& f) {
    f.Field("interval", &Velk::Battle::ShotEffects::interval)
        .Field("muzzleHeight", &Velk::Battle::ShotEffects::muzzleHeight)
        .Field("hitHeight", &Velk::Battle::ShotEffects::hitHeight)
        .Field("tracerColor", &Velk::Battle::ShotEffects::tracerColor);
});
