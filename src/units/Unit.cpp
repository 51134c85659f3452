#include "units/Unit.h"

#include "core/Container.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "units/UnitSystem.h"

namespace Velk::Units {

Unit::~Unit() = default;

void Unit::Init()
{
    SetCurrentAction(IdleAction());
    _enable = true;
    _isInit = true;
}

void Unit::Disable()
{
    _isInit = false;
}

void Unit::MoveTo(const Engine::Vector3& place)
{
    SetMoveTarget(place + kPlaceSpread * Engine::Random::onUnitSphere());
}

void Unit::SetCurrentContainer(Core::Container* value)
{
    if (currentContainer != nullptr) currentContainer->Placable = nullptr;
    currentContainer = value;
    if (value != nullptr) value->Placable = this;
}

void Unit::Die()
{
    if (currentContainer != nullptr) currentContainer->Placable = nullptr;
    currentContainer = nullptr;
    OnDie.Invoke(this);
}

void Unit::ConnectTo(UnitSystem* system, Core::Raft* raft)
{
    system->AddUnit(this, raft);
}

bool Unit::TryConnectTo(UnitSystem* system, Core::Raft* raft, bool useSoundNotConnect)
{
    if (!system->ConnectPredicator(this, raft, useSoundNotConnect)) return false;
    ConnectTo(system, raft);
    return true;
}

void Unit::SetCurrentAction(const UnitAction& value)
{
    if (value == _currentAction) return;
    // Copied first: OnEnd may itself replace the current record.
    const UnitAction previous = _currentAction;
    previous.RunOnEnd();
    _currentAction = value;
    _currentAction.RunOnStart();
}

void Unit::SetHealty(float value)
{
    healty = value;
    if (value <= 0.0f) Die();
}

void Unit::Awake()
{
    if (!_transform) _transform = Engine::Ref<Engine::Transform>(transform());
    if (!_animator) _animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    if (!_collider) _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
}

void Unit::Reset()
{
    _transform = Engine::Ref<Engine::Transform>(transform());
    _animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
}

void Unit::Update()
{
    if (!_enable) return;
    // The two callbacks run here, held: the predicate may switch the current record while it
    // runs, and the action that runs is the one that was current when it was asked.
    const std::shared_ptr<const UnitAction::Predicate> predicate = _currentAction.Predicator;
    const std::shared_ptr<const UnitAction::Callback> action = _currentAction.Action;
    if (predicate && !(*predicate)()) {
        SetCurrentAction(IdleAction());
        return;
    }
    if (action) (*action)();
}

void Unit::OnTriggerEnter(Engine::Collider& other)
{
    // A unit listens for rafts only while its boarding trigger is on: once it has boarded (or
    // while it falls) further contacts buffered in the same step must not board it again.
    if (Engine::Collider* trigger = _collider.get(); trigger != nullptr && !trigger->enabled()) return;
    if (!other.CompareTag("Raft")) return;
    Core::Ship* ship = other.GetComponentInParent<Core::Ship>();
    if (ship == nullptr) return; // a free raft
    auto* raft = other.GetComponent<Core::Raft>();
    if (raft == nullptr) return;
    TryConnectTo(ship->GetSystem<UnitSystem>(), raft, true);
}

bool Unit::CanAttackTarget() const
{
    const Unit* target = _currentTarget.get();
    if (healty <= 0.0f || target == nullptr) return false;
    if ((target->WorldPosition() - WorldPosition()).sqrMagnitude() >= _radious * _radious) return false;
    return target->Healty() > 0.0f;
}

void Unit::DamageTarget()
{
    Unit* target = _currentTarget.get();
    if (target == nullptr) return;
    // The physics step, not the frame time: damage per second follows the frame rate.
    target->healty -= _damage * kDamageFactor * Engine::Time::fixedDeltaTime();
    if (target->healty <= 0.0f) target->Die();
}

void Unit::SetAnimatorTrigger(const char* name) const
{
    if (Engine::Animator* animator = _animator.get()) animator->SetTrigger(name);
}

void Unit::SetAnimatorBool(const char* name, bool value) const
{
    if (Engine::Animator* animator = _animator.get()) animator->SetBool(name, value);
}

void Unit::ApplyMaterialToSkins(const std::shared_ptr<Engine::Material>& material) const
{
    for (Engine::SkinnedMeshRenderer* skin : GetComponentsInChildren<Engine::SkinnedMeshRenderer>())
        if (skin->enabled()) skin->SetSharedMaterial(material);
}

} // namespace Velk::Units
