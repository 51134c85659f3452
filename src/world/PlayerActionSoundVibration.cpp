/*
 * Translates what happens to the ship into haptics and sounds. Init caches the ship, its sounders
 * and its MovementSystem, and the event handlers then use them. The movement loop is polled on
 * every system update, while the battle loop is started by a delayed coroutine and ended by
 * BattleEnd. The sounders are optional, so each is tested before use.
 */
#include "world/PlayerActionSoundVibration.h"

#include "battle/BattleSystem.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "utility/BattleSounder.h"
#include "utility/MoveSounder.h"
#include "utility/Sounder.h"
#include "utility/VibroMaster.h"

namespace Velk::World {

using Engine::HapticTypes;
using Utility::VibroMaster;

void PlayerActionSoundVibration::Init(Core::SystemConsumer* ship)
{
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    // Thrown before the base Init runs or anything is stored.
    if (asShip == nullptr) throw GameException("PlayerActionSoundVibration can only serve a Ship");
    AbstractShipSystem::Init(ship);
    _ship = Engine::Ref<Core::Ship>(asShip);
    _sounder = Engine::Ref<Utility::Sounder>(ship->GetComponent<Utility::Sounder>());
    // A plain pointer fetched once, so the MovementSystem must already be on the ship and must
    // outlive this system's updates.
    _moveSystem = ship->GetSystem<Core::MovementSystem>();
    _sounderMove = Engine::Ref<Utility::MoveSounder>(ship->GetComponent<Utility::MoveSounder>());
}

void PlayerActionSoundVibration::SystemUpdateAction()
{
    Utility::MoveSounder* sounder = _sounderMove.get();
    if (sounder == nullptr) return;
    // Both sides are squared, which saves a root: a deflection of 0.05 gives 0.0025 and stays
    // silent, 0.2 gives 0.04 and sounds.
    if (_moveSystem->Direction().sqrMagnitude() > kMoveThreshold)
        sounder->StartSound();
    else
        sounder->EndSound();
}

void PlayerActionSoundVibration::BattleStart(Battle::BattleSystem* /*self*/, Battle::BattleSystem* /*enemy*/)
{
    VibroMaster::UseHaptic(HapticTypes::SoftImpact);
    // The haptic is immediate; only the sound waits. Each battle start begins its own wait.
    if (Core::Ship* ship = _ship.get()) ship->StartCoroutine(StartBattleSound());
}

Engine::Routine PlayerActionSoundVibration::StartBattleSound()
{
    co_await Engine::WaitForSeconds{kBattleSoundDelay};
    // Looked up again after the wait, because the ship may be gone by then.
    if (Core::Ship* ship = _ship.get())
        if (auto* battle = ship->GetComponent<Utility::BattleSounder>()) battle->StartBattle();
    Shot(AlarmShot);
}

void PlayerActionSoundVibration::BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* /*enemy*/)
{
    // With several opponents the loop goes on until the last battle has left the list.
    if (!self->BattleList.Empty()) return;
    if (Utility::Sounder* sounder = _sounder.get()) sounder->Stop();
    if (Core::Ship* ship = _ship.get())
        if (auto* battle = ship->GetComponent<Utility::BattleSounder>()) battle->EndBattle();
}

void PlayerActionSoundVibration::OnConnect()
{
    VibroMaster::UseHaptic(HapticTypes::RigidImpact);
    Shot(BoardShot);
}

void PlayerActionSoundVibration::OnNotConnect()
{
    VibroMaster::UseHaptic(HapticTypes::LightImpact);
    Shot(AlarmShot);
}

void PlayerActionSoundVibration::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* /*otherRaft*/)
{
    VibroMaster::UseHaptic(HapticTypes::RigidImpact);
    Shot(JoinShot);
}

void PlayerActionSoundVibration::Shot(int index)
{
    // A ship without a Sounder stays silent, but its haptics still play.
    if (Utility::Sounder* sounder = _sounder.get()) sounder->Shot(index);
}

} // namespace Velk::World

FLOTSAM_SHIP_SYSTEM(Velk::World::PlayerActionSoundVibration, "Velk.World.PlayerActionSoundVibration", "Velk.World");
