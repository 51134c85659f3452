#include "core/MovementSystem.h"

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
    AbstractShipSystem::Init(ship);
    _enable = true;
}

void MovementSystem::SystemUpdateAction()
{
    if (!_enable || GlobalLock) return;
    Engine::Rigidbody* body = _body.get();
    if (body == nullptr) return;
    const Engine::Vector3 p = body->position();
    if (std::fabs(p.x) > AreaSize || std::fabs(p.z) > AreaSize) _direction = -p;
    body->SetVelocity(Engine::Vector3::ClampMagnitude(_direction, 1.0f) * _speed);
}

void MovementSystem::SetVelocity(const Engine::Vector3& velocity)
{
    if (Engine::Rigidbody* body = _body.get()) body->SetVelocity(velocity);
}

Engine::Vector3 MovementSystem::WorldPosition() const
{
    const Engine::Rigidbody* body = _body.get();
    return body != nullptr ? body->position() : Engine::Vector3::zero();
}

} // namespace Velk::Core

FLOTSAM_SHIP_SYSTEM(Velk::Core::MovementSystem, "Velk.Core.MovementSystem", "Velk.Core");
