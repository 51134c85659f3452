/*
 * Drives a soldier through action records that Unit::Update polls while the unit is enabled: the
 * idle record looks for an attack or a walk, and both of those drop back to idle when their
 * predicate fails. Orders are kept in the current target or in _moveTarget and _dirMove, which the
 * records then read. Boarding and falling overboard are coroutines that place the transform
 * themselves; they first make _fallAction current so that no record moves the soldier meanwhile.
 * Die clears Enable before it starts a fall, and the boarding jump watches that flag to give way.
 */
#include "units/Infantry.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "core/Raft.h"
#include "units/UnitSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Velk::Units {

namespace {
float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

Infantry::Infantry()
{
    SetDamage(kStartDamage);
    SetRadious(kStartRadious);
    SetSpeed(kStartSpeed);
    SetMaxHealty(kStartHealty);
    SetHealtyRaw(kStartHealty);
    // The predicate holds and there is no action, so Update neither returns to idle nor moves the
    // soldier while this record is current.
    _fallAction = UnitAction([] { return true; }, nullptr, nullptr, nullptr);
    InitActions();
    SetCurrentAction(IdleAction());
}

Engine::Vector3 Infantry::WorldPosition() const
{
    return transform()->position();
}

Engine::Vector3 Infantry::LocalPosition() const
{
    return transform()->localPosition();
}

void Infantry::InitActions()
{
    IdleActionSaved = UnitAction(nullptr, [this] { IdlePoll(); }, nullptr, nullptr);
    SetMoveAction();
    SetAttackAction();
}

void Infantry::SetMoveAction()
{
    MoveAction = UnitAction([this] { return _dirMove.sqrMagnitude() > kArrivedSqrDistance; },
                            [this] { WalkStep(); },
                            [this] {
                                if (_dirMove.sqrMagnitude() > kArrivedSqrDistance) SetAnimatorBool("Run", true);
                            },
                            [this] { SetAnimatorBool("Run", false); });
}

void Infantry::SetAttackAction()
{
    AttackAction = UnitAction([this] { return CanAttackTarget(); },
                              [this] { AttackStep(); },
                              [this] { SetAnimatorBool("Shoot", true); },
                              [this] {
                                  // With the target cleared CanAttackTarget fails, so idle does
                                  // not resume the attack until a new target is set.
                                  SetCurrentTarget(nullptr);
                                  SetAnimatorBool("Shoot", false);
                              });
}

void Infantry::IdlePoll()
{
    // Shooting wins over walking.
    if (AttackAction.Holds()) {
        SetCurrentAction(AttackAction);
    } else if (MoveAction.Holds()) {
        SetCurrentAction(MoveAction);
    }
}

// Steps first and turns afterwards, then measures what is left for the next poll. At the start
// speed of 3 the turn rate is 1350 degrees a second, so facing about takes roughly 0.13 seconds.
void Infantry::WalkStep()
{
    if (_dirMove.sqrMagnitude() <= kArrivedSqrDistance) return;
    Engine::Transform* self = transform();
    const float dt = Engine::Time::deltaTime();
    self->Translate(self->forward() * (Speed() * dt));
    // The walk vector lives in the ship's frame, so the turn does too.
    self->SetLocalRotation(Engine::Quaternion::RotateTowards(self->localRotation(), Engine::Quaternion::LookRotation(_dirMove),
                                                            kTurnRate * Speed() * dt));
    const Engine::Vector3 local = self->localPosition();
    _dirMove = _moveTarget - local;
    // Walking also pulls the soldier back to deck height.
    _dirMove.y = kDeckHeight - local.y;
}

void Infantry::AttackStep()
{
    Unit* target = CurrentTarget();
    if (target == nullptr) return;
    transform()->LookAt(target->WorldPosition());
    DamageTarget();
}

void Infantry::SetMoveTarget(const Engine::Vector3& target)
{
    _moveTarget = target;
    const Engine::Vector3 local = LocalPosition();
    // Height is left out, so the vertical part of the random offset added by Unit::MoveTo has no
    // effect; WalkStep later fills y from the deck height.
    _dirMove = Engine::Vector3(target.x - local.x, 0.0f, target.z - local.z);
}

void Infantry::SetAttackTarget(Unit* target)
{
    // The target goes in first, as the attack's predicate reads it. If the attack is already
    // current, SetCurrentAction returns at once, so OnEnd does not wipe the new target.
    SetCurrentTarget(target);
    SetCurrentAction(AttackAction);
}

void Infantry::SetUnitMaterial(const std::shared_ptr<Engine::Material>& material)
{
    ApplyMaterialToSkins(material);
}

void Infantry::ConnectTo(UnitSystem* system, Core::Raft* raft)
{
    SetAnimatorTrigger("Onboat");
    Engine::Transform* self = transform();
    const Engine::Vector3 local = self->localPosition();
    self->SetLocalPosition(local + Engine::Vector3::up() * (kDeckHeight - local.y));
    Unit::ConnectTo(system, raft);
    // Joining gave it a slot to walk to; a crew that has taken it in also moved it into the
    // ship's frame. One already standing on the raft walks; one that touched it from the water
    // jumps there instead of walking over the sea.
    if (!IsInit() || transform()->parent() == nullptr || raft == nullptr) return;
    const Engine::Vector3 offDeck = transform()->localPosition() - raft->Position();
    if (std::abs(offDeck.x) > kRaftHalfSide || std::abs(offDeck.z) > kRaftHalfSide) StartCoroutine(BoardingJump());
}

Engine::Routine Infantry::BoardingJump()
{
    _boarding = true;
    SetCurrentAction(_fallAction);
    // Up at deck height where it touched the raft this frame; the arc starts with the next.
    co_await Engine::NextFrame{};
    Engine::Transform* self = transform();
    const Engine::Vector3 from = self->localPosition();
    const Engine::Vector3 to(_moveTarget.x, kDeckHeight, _moveTarget.z);
    float elapsed = 0.0f;
    // Knocked overboard in mid-air (the fall takes the action machine over) ends the jump.
    while (elapsed < kBoardingJumpTime && CurrentAction() == _fallAction && Enable()) {
        elapsed += Engine::Time::deltaTime();
        const float t = std::min(1.0f, elapsed / kBoardingJumpTime);
        Engine::Vector3 p = Engine::Vector3::Lerp(from, to, t);
        // A parabola that is 0 at both ends and peaks halfway: t = 0.25 adds 0.45, t = 0.5 the
        // full 0.6.
        p.y += kBoardingJumpHeight * 4.0f * t * (1.0f - t);
        self->SetLocalPosition(p);
        co_await Engine::NextFrame{};
    }
    _boarding = false;
    // Falling overboard uses the same _fallAction, so the cleared Enable flag is what tells a fall
    // from the jump; the fall then owns the transform.
    if (CurrentAction() != _fallAction || !Enable()) co_return;
    self->SetLocalPosition(to);
    // Joining set a walk to this slot; clearing it keeps idle from starting that walk after
    // landing.
    _dirMove = Engine::Vector3::zero();
    SetCurrentAction(IdleAction());
}

void Infantry::Die()
{
    if (Enable()) {
        // Cleared first so that Update stops and a second Die cannot start another fall.
        SetEnable(false);
        if (Engine::Random::value() > 0.5f) {
            // Read before the coroutine makes _fallAction current, since ending an attack clears
            // the current target.
            const Unit* killer = CurrentTarget();
            const Engine::Vector3 dir = killer != nullptr ? (WorldPosition() - killer->WorldPosition()).normalized()
                                                          : Engine::Random::onUnitSphere();
            StartCoroutine(OutOfBoatProcess(dir));
        } else {
            gameObject()->SetActive(false);
        }
    }
    Unit::Die();
}

Engine::Routine Infantry::OutOfBoatProcess(Engine::Vector3 dir)
{
    SetCurrentAction(_fallAction);
    Engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    // OnTriggerEnter ignores contacts while this is off, so no raft can take the soldier in during
    // the flight.
    if (Engine::Collider* trigger = BoardingTrigger()) trigger->SetEnabled(false);

    const Engine::Vector3 start = self->position();
    int n = 0;
    std::array<Engine::Collider*, 2> hits{};
    SetAnimatorTrigger("Fall");

    // One probe a frame, stepping out along dir, until one finds nothing in the way.
    bool foundWater = false;
    while (!foundWater && n < kMaxFallProbes) {
        // Only an empty result matters, so two slots are enough. If probes 0 and 1 hit and probe 2
        // is empty, n ends at 3 and the landing lies 3 steps along dir; after ten hits it lies at
        // 10 anyway.
        const int count = Engine::Physics::OverlapSphereNonAlloc(start + dir * static_cast<float>(n), kFallProbeRadius, hits,
                                                                 _deadOverlapMask.value,
                                                                 Engine::QueryTriggerInteraction::Collide);
        ++n;
        if (count == 0) foundWater = true;
        co_await Engine::NextFrame{};
    }

    const Engine::Vector3 landing(start.x + dir.x * static_cast<float>(n), 0.0f, start.z + dir.z * static_cast<float>(n));
    const Engine::Vector3 from = self->position();
    const float length = Engine::Vector3::Distance(from, landing);
    const Engine::Vector3 middle((from.x + landing.x) / 2.0f, 0.0f, (from.z + landing.z) / 2.0f);
    self->LookAt(landing);

    // The flight is measured on the sea plane: the height is the arc itself, so letting it into
    // the distances would feed each frame's height back into the next.
    float elapsed = 0.0f;
    while (elapsed < length / kFlightSpeed) {
        const Engine::Vector3 p = self->position();
        const Engine::Vector3 ground = Engine::Vector3::MoveTowards(Engine::Vector3(p.x, 0.0f, p.z), landing, elapsed / length);
        elapsed += Engine::Time::deltaTime();
        // Highest over the middle and falling evenly to both sides: a length of 4 gives 2 at the
        // middle and 1 one unit away from it.
        const float height = length / 2.0f - GroundDistance(ground, middle);
        self->SetPosition(Engine::Vector3(ground.x, height, ground.z));
        co_await Engine::NextFrame{};
    }

    self->SetRotation(Engine::Quaternion::identity());
    // The flight ends by time and its steps vary with the frame time, so the last one need not
    // have reached the landing point.
    self->SetPosition(landing);
    if (Engine::Animator* animator = UnitAnimator()) animator->ResetTrigger("Onboat");
    if (Engine::Collider* trigger = BoardingTrigger()) trigger->SetEnabled(true);
    // CanAttackTarget rejects a target without health, so this makes the castaway a valid one
    // again; Enable stays off here, and Unit::Init turns it on.
    SetHealty(MaxHealty());
    if (Engine::Animator* animator = UnitAnimator()) animator->Play("DummyAnimation", 0);
}

void Infantry::SetDeadOverlapLayers(const std::vector<std::string>& layerNames)
{
    _deadOverlapMask = Engine::LayerMask(Engine::LayerMask::GetMask(layerNames));
}

void Infantry::AuthoredFields(Engine::ComponentFields<Infantry>& fields)
{
    fields.Property<std::vector<std::string>>("DeadOverlapLayers", &Infantry::SetDeadOverlapLayers);
}

} // namespace Velk::Units

FLOTSAM_COMPONENT(Velk::Units::Infantry, "Velk.Units.Infantry", [](auto& f) { Velk::Units::Infantry::AuthoredFields(f); });
