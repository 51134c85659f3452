#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Velk::Utility {
class Sounder;
}

namespace Velk::World {

// Announces a ship that has just appeared (the boss): a warning haptic and its first sound.
class AppearanceEnemySystem : public Engine::Behaviour {
public:
    void Start() override;

private:
    Engine::Ref<Utility::Sounder> _sounder;
};

} // namespace Velk::World
