#pragma once

#include "core/IDisableSystem.h"
#include "platform/content/Template.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace Velk::Core {

class MovementSystem;
class Ship;

// Sinks a destroyed ship: the hull goes down one unit per second with explosions on random
// rafts every half to one and a half seconds, until it is below kSinkDepth, where the body is
// frozen for good. Needs the ship's MovementSystem to have been added before it.
class SinkSystem : public IDisableSystem {
public:
    static constexpr float kSinkDepth = -2.7f;
    static constexpr float kSinkSpeed = 1.0f;
    static constexpr float kMinExplosionGap = 0.5f;
    static constexpr float kMaxExplosionGap = 1.5f;
    static constexpr const char* kExplosionPath = "Effects/Explosion";

    // The explosion effect, loaded by Init.
    Engine::PrefabRef Explosion;

    bool IsInit() const override { return _isInit; }
    void SetIsInit(bool value) override { _isInit = value; }
    void Init(SystemConsumer* ship) override;
    // Freezes the hull's rotation and starts sinking.
    void DisableShip() override;
    // One explosion above a random raft of the ship (throws std::out_of_range with no rafts).
    void Explode();

private:
    Engine::Routine Drowing();

    bool _isInit = false;
    Engine::Ref<Ship> _ship;
    MovementSystem* _movement = nullptr;
    float _time = 0.0f;
};

} // namespace Velk::Core
