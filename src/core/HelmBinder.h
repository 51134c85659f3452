#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class OnScreenStick;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Joystiks {

// Puts the player's ship under the scene's on-screen stick. The ship template cannot name the
// stick (it lives in the scene's input overlay, and the template is also used where there is
// none), so the scene says which ship takes which stick.
class HelmBinder : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> Ship;
    Engine::Ref<Engine::OnScreenStick> Joystick;

    void Start() override;

    // Template fields: "Ship", "Joystick".
    static void AuthoredFields(Engine::ComponentFields<HelmBinder>& fields);
};

} // namespace Velk::Joystiks
