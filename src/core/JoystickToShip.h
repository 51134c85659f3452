#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class ComponentFields;
class OnScreenStick;
} // namespace Engine

namespace Velk::Core {
class MovementSystem;
}

namespace Velk::Joystiks {

// Steers the player's ship from the on-screen stick: the stick's (x, y) becomes the heading
// (x, 0, y), its deflection the throttle.
class JoystickToShip : public Engine::Behaviour {
public:
    // Finds the movement system of the ship on this object.
    void Start() override;
    void Update() override;

    Engine::OnScreenStick* Joystick() const { return _joystick.get(); }
    void SetJoystick(Engine::OnScreenStick* stick);

    // Template field "Joystick": the stick widget, usually a {"$scene": path} reference.
    static void AuthoredFields(Engine::ComponentFields<JoystickToShip>& fields);

private:
    Engine::Ref<Engine::OnScreenStick> _joystick;
    Velk::Core::MovementSystem* _movement = nullptr;
};

} // namespace Velk::Joystiks
