/*
 * Plays out a ship's destruction. Init collects what the sequence needs, DisableShip starts a
 * coroutine on the ship, and each frame of that coroutine either lowers the hull or, past the
 * depth limit, freezes its body. Explosions share the _time counter, which restarts at each one.
 */
#include "core/SinkSystem.h"

#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

#include <stdexcept>

namespace Velk::Core {

void SinkSystem::Init(SystemConsumer* ship)
{
    auto* asShip = dynamic_cast<Ship*>(ship);
    if (asShip == nullptr) throw GameException("SinkSystem can only sink a Ship");
    _ship = Engine::Ref<Ship>(asShip);
    // GetSystem throws if no movement system is present yet, so a successful Init leaves _movement
    // non-null for Drowing.
    _movement = ship->GetSystem<MovementSystem>();
    Explosion = Engine::Resources::Load(kExplosionPath);
    Engine::Debug::Log(std::string("Explosion: ") + (Explosion ? Explosion->path() : std::string("none")));
    _isInit = true;
}

void SinkSystem::DisableShip()
{
    Ship* ship = _ship.get();
    if (ship == nullptr) return;
    if (auto* body = ship->GetComponent<Engine::Rigidbody>())
        body->SetConstraints(body->constraints() | Engine::RigidbodyConstraints::FreezeRotation);
    ship->StartCoroutine(Drowing());
}

Engine::Routine SinkSystem::Drowing()
{
    // Runs on the ship's own component, so it ends with the ship object.
    while (true) {
        const float dt = Engine::Time::deltaTime();
        _time += dt;
        Engine::Transform* hull = _ship->transform();
        // The test is strict and precedes the move, so the last step may carry the hull slightly
        // past the limit. From height 0 at 1 unit per second, reaching -2.7 takes about 2.7
        // seconds.
        if (hull->position().y < kSinkDepth) {
            if (auto* body = _ship->GetComponent<Engine::Rigidbody>())
                body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
            _isInit = false;
        } else {
            hull->SetPosition(hull->position() + Engine::Vector3::down() * (kSinkSpeed * dt));
            _movement->SetEnable(false);
            // Drawn afresh every frame, not once per explosion. With _time at 0.8, a draw of 0.7
            // fires now and one of 0.9 waits for another frame's draw. Below 0.5 nothing can fire,
            // and by 1.5 every draw does.
            const float threshold = Engine::Random::Range(kMinExplosionGap, kMaxExplosionGap);
            if (_time >= threshold) {
                _time = 0.0f;
                Explode();
            }
        }
        co_await Engine::NextFrame{};
    }
}

void SinkSystem::Explode()
{
    Ship* ship = _ship.get();
    if (ship == nullptr) return;
    // Counts the whole list, including rafts that have left the ship, so an explosion can appear
    // on a scattered raft.
    const int count = static_cast<int>(ship->Rafts.size());
    if (count == 0) throw std::out_of_range("SinkSystem::Explode: the ship has no rafts to explode on");
    const Raft* raft = ship->Rafts[static_cast<std::size_t>(Engine::Random::Range(0, count))].get();
    if (raft == nullptr) return; // destroyed since: nothing to mark
    Engine::Instantiate(Explosion, raft->WorldPosition() + Engine::Vector3::up(), Engine::Quaternion::identity());
}

} // namespace Velk::Core

// The two strings form the key that stored system lists must use to create this class.
FLOTSAM_SHIP_SYSTEM(Velk::Core::SinkSystem, "Velk.Core.SinkSystem", "Velk.Core");
