/*
 * Copies the stick's deflection to the ship's movement system every frame; the system is looked up
 * once in Start, while the stick may be set or changed later.
 */
#include "core/JoystickToShip.h"

#include "core/MovementSystem.h"
#include "core/SystemConsumer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/OnScreenStick.h"

namespace Velk::Joystiks {

void JoystickToShip::Start()
{
    if (auto* ship = GetComponent<Velk::Core::SystemConsumer>())
        _movement = ship->GetSystem<Velk::Core::MovementSystem>();
}

void JoystickToShip::Update()
{
    const Engine::OnScreenStick* stick = _joystick.get();
    // With either one absent nothing is written, so the direction set last stays in force.
    if (_movement == nullptr || stick == nullptr) return;
    const Engine::Vector2 d = stick->Direction();
    // A deflection of (0.6, 0.8) becomes (0.6, 0, 0.8), length 1: full throttle.
    _movement->SetDirection(Engine::Vector3(d.x, 0.0f, d.y));
}

void JoystickToShip::SetJoystick(Engine::OnScreenStick* stick)
{
    _joystick = Engine::Ref<Engine::OnScreenStick>(stick);
}

void JoystickToShip::AuthoredFields(Engine::ComponentFields<JoystickToShip>& fields)
{
    fields.Field("Joystick", &JoystickToShip::_joystick);
}

} // namespace Velk::Joystiks

FLOTSAM_COMPONENT(Velk::Joystiks::JoystickToShip, "Velk.Joystiks.JoystickToShip",
                  [](auto& f) { Velk::Joystiks::JoystickToShip::AuthoredFields(f); });
