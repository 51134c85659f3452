#include "core/MovementSystem.h"

#include "core/Ship.h"
#include "core/ShipCensus.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace Velk::Core {

void MovementSystem::Init(SystemConsumer* ship)
{
    _speed = kBaseSpeed;
    Engine::Rigidbody* body = ship->GetComponent<Engine::Rigidbody>();
    if (body == nullptr) throw GameException("MovementSystem needs a Rigidbody on the ship's object");
    _body = Engine::Ref<Engine::Rigidbody>(body);
    _ship = Engine::Ref<Ship>(ship->GetComponent<Ship>());
    AbstractShipSystem::Init(ship);
    _enable = true;
}

void MovementSystem::SystemUpdateAction()
{
    if (!_enable || GlobalLock) return;
    Engine::Rigidbody* body = _body.get();
    if (body == nullptr) return;
    const Engine::Vector3 p = Middle(*body);
    if (std::fabs(p.x) > AreaSize || std::fabs(p.z) > AreaSize) _direction = -p;
    body->SetVelocity(Engine::Vector3::ClampMagnitude(_direction, 1.0f) * _speed);
}

void MovementSystem::SetVelocity(const Engine::Vector3& velocity)
{
    if (Engine::Rigidbody* body = _body.get()) body->SetVelocity(velocity);
}

Engine::Vector3 MovementSystem::Middle(const Engine::Rigidbody& body) const
{
    // The body sits on the ship's first raft, which on a grown ship can lie at its far edge:
    // judged by that raft, a ship whose middle is well inside would be pushed off the way it
    // steers, and one larger than the area would never be let alone. The rafts' offset from the
    // hull is read from the transforms; the body gives where the hull is this step.
    const Ship* ship = _ship.get();
    if (ship == nullptr) return body.position();
    return body.position() + (ShipCensus::Centre(*ship) - ship->transform()->position());
}

Engine::Vector3 MovementSystem::WorldPosition() const
{
    const Engine::Rigidbody* body = _body.get();
    return body != nullptr ? body->position() : Engine::Vector3::zero();
}

} // namespace Velk::Core

FLOTSAM_SHIP_SYSTEM(Velk::Core::MovementSystem, "Velk.Core.MovementSystem", "Velk.Core");
