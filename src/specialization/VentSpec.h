#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "specialization/IConnectSpecialization.h"

namespace Engine {
template <class T>
class ComponentFields;
class Transform;
} // namespace Engine
namespace Velk::Core {
class MovementSystem;
class Ship;
} // namespace Velk::Core

namespace Velk::TileSpecialization {

// A vent: each join notice adds kSpeedBonus to the ship's speed, and from then on its rotator
// turns to face the ship's heading whenever the ship is steered.
class VentSpec : public Engine::Behaviour, public IConnectSpecialization {
public:
    static constexpr float kSpeedBonus = 1.0f;
    // Headings shorter than this (squared) leave the rotator where it is.
    static constexpr float kMinSqrHeading = 0.01f;

    // A ship without movement fails with "No such system in ship".
    void OnRaftConnect(Core::Raft* raft) override;
    void FixedUpdate() override;

    Engine::Transform* Rotator() const { return _rotator.get(); }
    void SetRotator(Engine::Transform* value);

    // Template field: "Rotator" (object path).
    static void AuthoredFields(Engine::ComponentFields<VentSpec>& fields);

private:
    Engine::Ref<Engine::Transform> _rotator;
    // The movement belongs to the ship, which may be gone before this raft is.
    Engine::Ref<Core::Ship> _ship;
    Core::MovementSystem* _movement = nullptr;
};

} // namespace Velk::TileSpecialization
