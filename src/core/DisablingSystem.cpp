#include "core/DisablingSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Velk::Core {

void DisablingSystem::Init(SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    auto* asShip = dynamic_cast<Ship*>(ship);
    if (asShip == nullptr) throw GameException("DisablingSystem can only scatter the rafts of a Ship");
    _ship = Engine::Ref<Ship>(asShip);
}

namespace {

// Whether a raft put down at `at` would lie in the hull of a ship other than `own`. Edges
// that only touch do not count: the box is a little smaller than a raft.
bool InsideAnotherHull(const Engine::Vector3& at, const Engine::Quaternion& rotation, const Ship& own)
{
    constexpr float kHalf = 0.9f;
    for (Engine::Collider* c : Engine::Physics::OverlapBox(at, {kHalf, kHalf, kHalf}, rotation, Engine::Physics::AllLayers,
                                                           Engine::QueryTriggerInteraction::Ignore)) {
        const Ship* hull = c->GetComponentInParent<Ship>();
        if (hull != nullptr && hull != &own) return true;
    }
    return false;
}

} // namespace

void DisablingSystem::DisableShip()
{
    Ship* ship = _ship.get();
    if (ship == nullptr) return;
    const Engine::Vector3 centre = ship->WorldPosition();
    for (const auto& ref : ship->Rafts) {
        Raft* raft = ref.get();
        if (raft == nullptr) continue;
        if (Engine::Random::value() > 0.5f) {
            Engine::Transform* t = raft->transform();
            const Engine::Vector3 position = t->position();
            const Engine::Vector3 landing = position + (position - centre).normalized();
            // A wreck sinks against the ship that beat it, often in a notch of its hull. A raft
            // left inside that hull touches none of its open sides, so it never joins, and its
            // solid box holds the ship fast for good: such a raft goes down with the wreck.
            if (!InsideAnotherHull(landing, t->rotation(), *ship)) {
                raft->Inactivate(true);
                t->SetParent(nullptr);
                t->SetPosition(landing);
                continue;
            }
        }
        raft->gameObject()->SetActive(false);
    }
}

} // namespace Velk::Core

FLOTSAM_SHIP_SYSTEM(Velk::Core::DisablingSystem, "Velk.Core.DisablingSystem", "Velk.Core");
