/*
 * Each frame picks one of two modes. With fight set, the guns are shown and the aircraft just
 * faces Enemy; otherwise a timer decides when Target jumps to a new random spot and the aircraft
 * flies after it. The private run flag tells flying from idling and is changed through SetRun,
 * which keeps the animator in step.
 */
#include "specialization/AircraftController.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace Velk::TileSpecialization {

// The animator may be missing; run is still updated, since Update steers by it.
void AircraftController::SetRun(bool value)
{
    if (Engine::Animator* animator = anim.get()) animator->SetBool("Run", value);
    run = value;
}

void AircraftController::Update()
{
    Engine::Transform* aircraft = Aircraft.get();
    Engine::Transform* target = Target.get();
    Engine::GameObject* bullets = Bullets.get();
    // Returning here freezes t and run, so a flight cut short by a fight goes on to the same
    // target afterwards.
    if (fight) {
        if (bullets != nullptr && !bullets->activeSelf()) bullets->SetActive(true);
        if (aircraft != nullptr) aircraft->LookAt(Enemy);
        return;
    }
    if (bullets != nullptr && bullets->activeSelf()) bullets->SetActive(false);
    if (aircraft == nullptr || target == nullptr) return;

    // t restarts at take-off, not at landing, so time is measured from start to start. With time 5
    // and a flight of 7 seconds, t has passed 5 on arrival and the next flight begins on the
    // following frame.
    if (t < time) {
        t += Engine::Time::deltaTime();
        if (!run) return;
    } else if (!run) {
        t = 0.0f;
        SetRun(true);
        const float r1 = Engine::Random::Range(-Range, Range);
        const float r2 = Engine::Random::Range(-Range, Range);
        target->SetLocalPosition(Engine::Vector3::right() * r1 + Engine::Vector3::forward() * r2);
    }

    // The timer keeps running meanwhile, so the next flight may follow straight on.
    aircraft->SetLocalPosition(Engine::Vector3::MoveTowards(aircraft->localPosition(), target->localPosition(),
                                                            speed * Engine::Time::deltaTime()));
    aircraft->LookAt(*target);
    // MoveTowards lands exactly on the target once a step covers the rest of the way, so the tiny
    // threshold is enough.
    if ((aircraft->localPosition() - target->localPosition()).sqrMagnitude() < kArrivedSqrDistance) SetRun(false);
}

} // namespace Velk::TileSpecialization

FLOTSAM_COMPONENT(Velk::TileSpecialization::AircraftController, "Velk.TileSpecialization.AircraftController",
                  [](auto& f) {
                      using A = Velk::TileSpecialization::AircraftController;
                      f.Field("Aircraft", &A::Aircraft);
                      f.Field("Target", &A::Target);
                      f.Field("anim", &A::anim);
                      f.Field("Bullets", &A::Bullets);
                      f.Field("time", &A::time);
                      f.Field("Range", &A::Range);
                      f.Field("speed", &A::speed);
                      f.Field("fight", &A::fight);
                      f.Field("Enemy", &A::Enemy);
                  });
