#pragma once

#include "core/IObjectInitable.h"
#include "core/IPlacable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vector3.h"
#include "units/UnitAction.h"

#include <memory>

namespace Engine {
class Animator;
class Collider;
class Material;
class Transform;
} // namespace Engine

namespace Velk::Core {
class Container;
class Raft;
} // namespace Velk::Core

namespace Velk::Units {

class UnitSystem;

// One crew member: a walking soldier (Infantry) or a mounted gun (StaticUnit). A unit floats as
// a castaway until a ship's raft touches its boarding trigger; it then joins that ship's crew,
// takes a placement slot and runs its action machine every frame: the current UnitAction's
// predicate is asked, and a failing one sends the unit back to its idle record.
//
// Scene references (target, container) are weak or owned by the ship: a unit never keeps its
// ship alive, and a target destroyed meanwhile simply reads as none.
class Unit : public Engine::Behaviour, public Core::IObjectInitable, public Core::IPlacable {
public:
    // Damage dealt per frame by an attack is Damage x this x the physics step time.
    static constexpr float kDamageFactor = 0.3f;
    // Spread around a slot so that units on neighbouring slots do not stack.
    static constexpr float kPlaceSpread = 0.3f;

    UnitAction AttackAction;
    UnitAction MoveAction;
    // Told when the unit dies (every time it dies). The crew systems listen here.
    Engine::Event<Unit*> OnDie;

    ~Unit() override;

    // --- IObjectInitable: joining a crew.
    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) { _isInit = value; }
    // Idle record current, action machine on, initialised. Called by the crew system.
    void Init() override;
    void Disable() override;

    // --- IPlacable: raft slots. `place` is in the ship's local frame.
    void MoveTo(const Engine::Vector3& place) override;
    Core::Container* CurrentContainer() const override { return currentContainer; }
    // Leaves the held slot (clearing its occupant) and takes `value`, recording itself there.
    void SetCurrentContainer(Core::Container* value) override;

    // --- The kinds' own behaviour.
    virtual Engine::Vector3 WorldPosition() const = 0;
    virtual Engine::Vector3 LocalPosition() const = 0;
    virtual UnitAction IdleAction() = 0;
    virtual void InitActions() = 0;
    // Base death: leaves the slot and raises OnDie. Kinds do their own death first.
    virtual void Die();
    // Base boarding: hands the unit to the crew system. Kinds play their boarding first.
    virtual void ConnectTo(UnitSystem* system, Core::Raft* raft);
    virtual void SetMoveTarget(const Engine::Vector3& target) = 0;
    virtual void SetAttackTarget(Unit* target) = 0;
    // Skins: recolours the unit's skinned meshes.
    virtual void SetUnitMaterial(const std::shared_ptr<Engine::Material>& material) = 0;

    // Boards `raft` through `system` if the crew system says the raft has room.
    bool TryConnectTo(UnitSystem* system, Core::Raft* raft, bool useSoundNotConnect);

    // --- Properties.
    float Damage() const { return _damage; }
    void SetDamage(float value) { _damage = value; }
    float Radious() const { return _radious; }
    void SetRadious(float value) { _radious = value; }
    float Speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float MaxHealty() const { return _maxHealty; }
    void SetMaxHealty(float value) { _maxHealty = value; }
    bool Enable() const { return _enable; }
    void SetEnable(bool value) { _enable = value; }
    // None once the target object is gone.
    Unit* CurrentTarget() const { return _currentTarget.get(); }
    void SetCurrentTarget(Unit* value) { _currentTarget = Engine::Ref<Unit>(value); }
    const UnitAction& CurrentAction() const { return _currentAction; }
    // Setting the record already current does nothing; otherwise OnEnd of the old, then OnStart
    // of the new.
    void SetCurrentAction(const UnitAction& value);
    float Healty() const { return healty; }
    // Zero or less kills the unit.
    void SetHealty(float value);

    // The boarding trigger, its animator (either may be missing in a bare test object).
    Engine::Collider* BoardingTrigger() const { return _collider.get(); }
    Engine::Animator* UnitAnimator() const { return _animator.get(); }

    // Runs when the unit is created: takes whichever of transform, animator and boarding
    // trigger was not authored from the unit's own object.
    void Awake() override;
    // Authoring reset: takes all three from the unit's own object as it stands.
    void Reset();
    // The action machine; nothing while Enable is false.
    void Update() override;
    // Boarding by touch: a raft of a ship ("Raft" tag, a Ship above it).
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    Unit() = default;

    // The attack predicate both kinds share: alive, a live target in range that is still alive.
    bool CanAttackTarget() const;
    // One frame of attack damage on the current target; kills it when its health runs out.
    void DamageTarget();
    void SetAnimatorTrigger(const char* name) const;
    void SetAnimatorBool(const char* name, bool value) const;
    // Assigns `material` to every active, enabled skinned mesh renderer on the unit and below.
    void ApplyMaterialToSkins(const std::shared_ptr<Engine::Material>& material) const;
    // Health written without the death check (for the kinds' own set-up).
    void SetHealtyRaw(float value) { healty = value; }

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Collider> _collider;

private:
    bool _isInit = false;
    float _damage = 0.0f;
    float _radious = 0.0f;
    float _speed = 0.0f;
    float _maxHealty = 0.0f;
    bool _enable = false;
    Engine::Ref<Unit> _currentTarget;
    UnitAction _currentAction;
    float healty = 0.0f;
    Core::Container* currentContainer = nullptr;
};

} // namespace Velk::Units
