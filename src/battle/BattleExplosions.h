#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"
#include "platform/content/Template.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace Velk::Core {
class Ship;
}

namespace Velk::Battle {

// Shows the fight: from 1.3 s after the first battle start until the last battle ends, an
// explosion over a random raft of the ship every half to one and a half seconds.
class BattleExplosions : public Core::AbstractShipSystem, public IBattleStartReciver, public IBattleEndReciver {
public:
    static constexpr float kStartDelay = 1.3f;
    static constexpr float kMinGap = 0.5f;
    static constexpr float kMaxGap = 1.5f;
    static constexpr const char* kExplosionPath = "Effects/Explosion";

    // Loads the explosion effect.
    void Init(Core::SystemConsumer* ship) override;
    // Starts the explosions unless they already run.
    void BattleStart(BattleSystem* self, BattleSystem* enemy) override;
    // Stops them once no battle is left.
    void BattleEnd(BattleSystem* self, BattleSystem* enemy) override;

    Engine::Routine Explosing();
    // One explosion one unit above a random raft that still exists.
    void Explode();

    bool IsRunning() const { return static_cast<bool>(_corutine); }

private:
    Engine::Coroutine _corutine;
    Engine::PrefabRef _fx;
    Engine::Ref<Core::Ship> _ship;
    // Seconds since the last explosion; kept from one battle to the next.
    float _time = 0.0f;
};

} // namespace Velk::Battle
