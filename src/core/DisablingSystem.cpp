#include "core/DisablingSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace Velk::Core {

void DisablingSystem::Init(SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    auto* asShip = dynamic_cast<Ship*>(ship);
    if (asShip == nullptr) throw GameException("DisablingSystem can only scatter the rafts of a Ship");
    _ship = Engine::Ref<Ship>(asShip);
}

void DisablingSystem::DisableShip()
{
    Ship* ship = _ship.get();
    if (ship == nullptr) return;
    const Engine::Vector3 centre = ship->WorldPosition();
    for (const auto& ref : ship->Rafts) {
        Raft* raft = ref.get();
        if (raft == nullptr) continue;
        if (Engine::Random::value() > 0.5f) {
            raft->Inactivate(true);
            Engine::Transform* t = raft->transform();
            t->SetParent(nullptr);
            const Engine::Vector3 position = t->position();
            t->SetPosition(position + (position - centre).normalized());
        } else {
            raft->gameObject()->SetActive(false);
        }
    }
}

} // namespace Velk::Core

FLOTSAM_SHIP_SYSTEM(Velk::Core::DisablingSystem, "Velk.Core.DisablingSystem", "Velk.Core");
