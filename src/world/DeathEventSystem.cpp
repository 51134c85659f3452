/*
 * Carries a ship's death to an authored event: Start joins the ship's systems, DisableShip starts
 * the timer and InvokeEvent raises OnDeathEvent when it runs out.
 */
#include "world/DeathEventSystem.h"

#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Velk::World {

void DeathEventSystem::Start()
{
    if (auto* ship = GetComponentInParent<Core::Ship>()) {
        ship->AddSystem(*this);
        return;
    }
    // Without a ship nothing here starts the timer, so the log names the object to look at.
    Engine::Debug::LogError("DeathEventSystem on \"" + gameObject()->name + "\" has no ship to listen to");
}

void DeathEventSystem::Init(Core::SystemConsumer* /*ship*/)
{
    SetIsInit(true);
}

void DeathEventSystem::DisableShip()
{
    // The delay is read at the moment of death, so a SetDelay made before then still counts.
    Invoke([this] { InvokeEvent(); }, _delay);
}

void DeathEventSystem::InvokeEvent()
{
    OnDeathEvent.Invoke();
}

void DeathEventSystem::AuthoredFields(Engine::ComponentFields<DeathEventSystem>& fields)
{
    fields.Field("_delay", &DeathEventSystem::_delay).Field("OnDeathEvent", &DeathEventSystem::OnDeathEvent);
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::DeathEventSystem, "Velk.World.DeathEventSystem",
                  [](auto& f) { Velk::World::DeathEventSystem::AuthoredFields(f); });
