/*
 * Speeds up the ship on joining, then copies the ship's heading to the rotator on each physics
 * step. OnRaftConnect supplies the ship and movement that FixedUpdate needs, which does nothing
 * before that.
 */
#include "specialization/VentSpec.h"

#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Application.h"

namespace Velk::TileSpecialization {

void VentSpec::SetRotator(Engine::Transform* value)
{
    _rotator = Engine::Ref<Engine::Transform>(value);
}

// There is no first-join guard: two notices take a speed of 3 to 5. GetSystem runs before either
// member is assigned, so if it throws, the speed stays unchanged.
void VentSpec::OnRaftConnect(Core::Raft* raft)
{
    Core::Ship* ship = raft->GetComponentInParent<Core::Ship>();
    if (ship == nullptr) throw GameException("A vent can only drive a Ship");
    _movement = ship->GetSystem<Core::MovementSystem>();
    _ship = Engine::Ref<Core::Ship>(ship);
    _movement->SetSpeed(_movement->Speed() + kSpeedBonus);
}

void VentSpec::FixedUpdate()
{
    // The sail turning into the heading is for the eye alone (it has no collider); where nobody
    // looks it stays, and the ship's tree is not touched every step.
    if (!Engine::Application::presentsFrames()) return;
    // _movement is a plain pointer that does not notice the ship's end, so _ship must be tested
    // before it is used.
    if (_movement == nullptr || !_ship) return;
    Engine::Transform* rotator = _rotator.get();
    const Engine::Vector3 heading = _movement->Direction();
    // A near-zero heading has no usable direction. A length of 0.05 gives 0.0025 and is ignored;
    // 0.2 gives 0.04 and turns the rotator.
    if (rotator == nullptr || heading.sqrMagnitude() <= kMinSqrHeading) return;
    rotator->SetRotation(Engine::Quaternion::LookRotation(heading, Engine::Vector3::up()));
}

void VentSpec::AuthoredFields(Engine::ComponentFields<VentSpec>& fields)
{
    fields.Field("Rotator", &VentSpec::_rotator);
}

} // namespace Velk::TileSpecialization

FLOTSAM_COMPONENT(Velk::TileSpecialization::VentSpec, "Velk.TileSpecialization.VentSpec",
                  [](auto& f) { Velk::TileSpecialization::VentSpec::AuthoredFields(f); });
