#pragma once

#include "platform/core/Ref.h"
#include "units/Unit.h"

namespace Engine {
template <class T>
class ComponentFields;
class Transform;
} // namespace Engine

namespace Velk::Units {

// A gun mounted on a special raft: it never walks, never looks for targets on its own, turns its
// rotating part toward the target it is told to attack, and after death is deactivated once its
// death animation has played. It is never a castaway.
class StaticUnit : public Unit {
public:
    static constexpr float kStartDamage = 5.0f;
    static constexpr float kStartRadious = 10000.0f;
    static constexpr float kStartHealty = 5.0f;
    static constexpr float kDeactivateDelay = 2.0f;

    Engine::Vector3 WorldPosition() const override;
    Engine::Vector3 LocalPosition() const override;
    // The all-empty record: an idle gun does nothing.
    UnitAction IdleAction() override { return UnitAction(); }
    void InitActions() override;
    // A gun stays where it was mounted.
    void SetMoveTarget(const Engine::Vector3&) override {}
    // The only way a gun starts firing.
    void SetAttackTarget(Unit* target) override;
    void SetUnitMaterial(const std::shared_ptr<Engine::Material>& material) override;
    void ConnectTo(UnitSystem* system, Core::Raft* raft) override;
    // "Death", deactivation 2 seconds later, then the base death; every call does all three.
    void Die() override;
    void Deactivate();

    // First frame: figures, records, idle current.
    void Start() override;

    Engine::Transform* RotationObject() const { return _rotationObject.get(); }
    void SetRotationObject(Engine::Transform* value);

    // Template fields: "RotationObject" (object path).
    static void AuthoredFields(Engine::ComponentFields<StaticUnit>& fields);

private:
    void SetAttackAction();

    Engine::Ref<Engine::Transform> _rotationObject;
};

} // namespace Velk::Units
