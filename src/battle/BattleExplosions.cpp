/*
 * Plays explosion effects over a ship's rafts while the ship is fighting. BattleStart launches one
 * coroutine on the ship, and its handle in _corutine also serves as the running flag, so further
 * battles join the explosions already under way. The coroutine adds up frame time and calls
 * Explode when a random gap has passed; BattleEnd stops it when the ship has no battle left.
 */
#include "battle/BattleExplosions.h"

#include "battle/BattleSystem.h"
#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/GameException.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace Velk::Battle {

void BattleExplosions::Init(Core::SystemConsumer* ship)
{
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    if (asShip == nullptr) throw GameException("BattleExplosions can only show the battles of a Ship");
    AbstractShipSystem::Init(ship);
    _ship = Engine::Ref<Core::Ship>(asShip);
    _fx = Engine::Resources::Load(kExplosionPath);
}

void BattleExplosions::BattleStart(BattleSystem* /*self*/, BattleSystem* /*enemy*/)
{
    if (_corutine) return;
    if (Core::Ship* ship = _ship.get()) _corutine = ship->StartCoroutine(Explosing());
}

void BattleExplosions::BattleEnd(BattleSystem* self, BattleSystem* /*enemy*/)
{
    // BattleSystem::EndBattle removes the enemy from the list before it calls the receivers, so
    // the list is already empty here when the last battle ends.
    if (!self->BattleList.Empty()) return;
    if (!_corutine) return;
    if (Core::Ship* ship = _ship.get()) ship->StopCoroutine(_corutine);
    // Emptied even when the ship is gone; BattleStart starts a new routine only while this handle
    // is empty.
    _corutine = Engine::Coroutine();
}

Engine::Routine BattleExplosions::Explosing()
{
    co_await Engine::WaitForSeconds(kStartDelay);
    while (true) {
        _time += Engine::Time::deltaTime();
        // A fresh threshold every frame: explosions come as soon as the time passes a low draw.
        const float threshold = Engine::Random::Range(kMinGap, kMaxGap);
        // With _time at 1.0, about half of the draws from 0.5 to 1.5 let an explosion through;
        // below 0.5 none can.
        if (_time >= threshold) {
            _time = 0.0f;
            Explode();
        }
        co_await Engine::NextFrame{};
    }
}

void BattleExplosions::Explode()
{
    const Core::Ship* ship = _ship.get();
    if (ship == nullptr || ship->Rafts.empty()) return;
    const int pick = Engine::Random::Range(0, static_cast<int>(ship->Rafts.size()));
    const Core::Raft* raft = ship->Rafts[static_cast<std::size_t>(pick)].get();
    // The raft may be gone while its entry remains. That turn then passes without an explosion,
    // and the wait starts over because _time was already reset.
    if (raft == nullptr) return;
    Engine::Instantiate(_fx, raft->WorldPosition() + Engine::Vector3::up(), Engine::Quaternion::identity());
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::BattleExplosions, "Velk.Battle.BattleExplosions", "Velk.Battle");
