#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Rigidbody;
}

namespace Velk::Core {

class Ship;

// Velocity control of a ship's body: every physics step the steering Direction (its length is
// the throttle, capped at 1) times Speed becomes the body's velocity, and a ship whose middle is
// outside the play area is driven straight back toward the origin.
class MovementSystem : public AbstractShipSystem, public IUpdateableSystem {
public:
    // Half the side of the square play area around the origin; set at every stage start.
    inline static float AreaSize = 0.0f;
    // While set, no ship's movement touches its body (menus, stage changes, battles).
    inline static bool GlobalLock = true;

    static constexpr float kBaseSpeed = 5.0f;

    // Needs a Rigidbody on the ship's object.
    void Init(SystemConsumer* ship) override;
    void SystemUpdateAction() override;
    // Sets the body's velocity directly, past the steering (to push ships apart).
    void SetVelocity(const Engine::Vector3& velocity);

    Engine::Vector3 Direction() const { return _direction; }
    void SetDirection(const Engine::Vector3& value) { _direction = value; }
    float Speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    bool Enable() const { return _enable; }
    void SetEnable(bool value) { _enable = value; }
    // The body's position.
    Engine::Vector3 WorldPosition() const;

private:
    // Where the middle of the ship's counted rafts is this step (the body's position without any).
    Engine::Vector3 Middle(const Engine::Rigidbody& body) const;

    Engine::Vector3 _direction;
    float _speed = 0.0f;
    bool _enable = false;
    Engine::Ref<Engine::Rigidbody> _body;
    Engine::Ref<Ship> _ship;
};

} // namespace Velk::Core
