/*
 * Once at start, makes sure the authored ship object carries a JoystickToShip and passes it the
 * authored stick.
 */
#include "core/HelmBinder.h"

#include "core/JoystickToShip.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/OnScreenStick.h"

namespace Velk::Joystiks {

void HelmBinder::Start()
{
    Engine::GameObject* ship = Ship.get();
    if (ship == nullptr) {
        Engine::Debug::LogError("HelmBinder on \"" + gameObject()->name + "\" has no ship to steer");
        return;
    }
    auto* helm = ship->GetComponent<JoystickToShip>();
    // An existing component is reused, since a second one would also write the ship's direction
    // every frame.
    if (helm == nullptr) helm = ship->AddComponent<JoystickToShip>();
    // A stick already set on the helm takes precedence over this one.
    if (helm->Joystick() == nullptr) helm->SetJoystick(Joystick.get());
}

void HelmBinder::AuthoredFields(Engine::ComponentFields<HelmBinder>& fields)
{
    fields.Field("Ship", &HelmBinder::Ship).Field("Joystick", &HelmBinder::Joystick);
}

} // namespace Velk::Joystiks

FLOTSAM_COMPONENT(Velk::Joystiks::HelmBinder, "Velk.Joystiks.HelmBinder",
                  [](auto& f) { Velk::Joystiks::HelmBinder::AuthoredFields(f); });
