#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "units/IUnitConnectHandler.h"

namespace Velk::Core {
class MovementSystem;
class Ship;
} // namespace Velk::Core
namespace Velk::Utility {
class MoveSounder;
class Sounder;
} // namespace Velk::Utility

namespace Velk::World {

// The player's feedback for what the ship does: a haptic and a sound for every join, boarding
// and refused boarding, a battle loop that starts when the crews open fire (with the
// commander's delay) and stops after the last battle, and a movement loop while the stick is
// pushed. The sounders are components on the ship's object.
//
// The crew system asks for its boarding feedback when it is initialised, so this must come
// before the UnitSystem in the ship's list (after the MovementSystem it reads).
class PlayerActionSoundVibration : public Core::AbstractShipSystem,
                                   public Core::IUpdateableSystem,
                                   public Battle::IBattleStartReciver,
                                   public Battle::IBattleEndReciver,
                                   public Units::IUnitConnectHandler,
                                   public Core::IConnectNonInitRaftSystem {
public:
    // The battle loop waits as long as the commander does before the fight starts.
    static constexpr float kBattleSoundDelay = 1.3f;
    // Squared stick deflection above which the ship counts as moving.
    static constexpr float kMoveThreshold = 0.01f;

    // The Sounder clips: a raft joined, a castaway boarded, the alarm (fight, boarding refused).
    enum Shots { JoinShot = 0, BoardShot = 1, AlarmShot = 2 };

    // Needs the ship's MovementSystem.
    void Init(Core::SystemConsumer* ship) override;
    void SystemUpdateAction() override;
    void BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    void OnConnect() override;
    void OnNotConnect() override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;

private:
    // Not cancelled by an early battle end: the loop still starts after the delay.
    Engine::Routine StartBattleSound();
    void Shot(int index);

    Engine::Ref<Core::Ship> _ship;
    Engine::Ref<Utility::Sounder> _sounder;
    Core::MovementSystem* _moveSystem = nullptr;
    Engine::Ref<Utility::MoveSounder> _sounderMove;
};

} // namespace Velk::World
