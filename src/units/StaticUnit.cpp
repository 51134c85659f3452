/*
 * Runs a mounted gun on two records, an empty idle one and an attack that Unit::Update repeats
 * from SetAttackTarget until CanAttackTarget fails. Ending the attack clears the target, so the
 * gun rests until it is given another. The figures and records are set in Start, which replaces
 * earlier values of health, damage and radius.
 */
#include "units/StaticUnit.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "units/UnitSystem.h"

namespace Velk::Units {

void StaticUnit::Start()
{
    SetHealtyRaw(kStartHealty);
    SetDamage(kStartDamage);
    SetRadious(kStartRadious);
    InitActions();
    SetCurrentAction(IdleAction());
}

Engine::Vector3 StaticUnit::WorldPosition() const
{
    return transform()->position();
}

Engine::Vector3 StaticUnit::LocalPosition() const
{
    return transform()->localPosition();
}

void StaticUnit::InitActions()
{
    MoveAction = UnitAction();
    SetAttackAction();
}

void StaticUnit::SetAttackAction()
{
    AttackAction = UnitAction([this] { return CanAttackTarget(); },
                              [this] {
                                  Unit* target = CurrentTarget();
                                  if (target == nullptr) return;
                                  // A gun without a rotating part skips the turn but still deals
                                  // its damage.
                                  if (Engine::Transform* gun = _rotationObject.get()) gun->LookAt(target->WorldPosition());
                                  DamageTarget();
                              },
                              [this] { SetAnimatorBool("Shoot", true); },
                              [this] {
                                  SetCurrentTarget(nullptr);
                                  SetAnimatorBool("Shoot", false);
                              });
}

void StaticUnit::SetAttackTarget(Unit* target)
{
    // Set before the switch because the next poll reads it. A gun already firing keeps the same
    // record, so OnEnd does not run and the new target stays.
    SetCurrentTarget(target);
    SetCurrentAction(AttackAction);
}

void StaticUnit::SetUnitMaterial(const std::shared_ptr<Engine::Material>& material)
{
    ApplyMaterialToSkins(material);
}

void StaticUnit::ConnectTo(UnitSystem* system, Core::Raft* raft)
{
    SetAnimatorTrigger("Onboat");
    Unit::ConnectTo(system, raft);
}

void StaticUnit::Die()
{
    SetAnimatorTrigger("Death");
    // The object stays active for 2 more seconds so the death animation can show, while the base
    // death below frees the container and raises OnDie at once.
    Invoke([this] { Deactivate(); }, kDeactivateDelay);
    Unit::Die();
}

void StaticUnit::Deactivate()
{
    gameObject()->SetActive(false);
}

void StaticUnit::SetRotationObject(Engine::Transform* value)
{
    _rotationObject = Engine::Ref<Engine::Transform>(value);
}

void StaticUnit::AuthoredFields(Engine::ComponentFields<StaticUnit>& fields)
{
    fields.Field("RotationObject", &StaticUnit::_rotationObject);
}

} // namespace Velk::Units

FLOTSAM_COMPONENT(Velk::Units::StaticUnit, "Velk.Units.StaticUnit", [](auto& f) { Velk::Units::StaticUnit::AuthoredFields(f); });
