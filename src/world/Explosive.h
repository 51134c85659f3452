#pragma once

#include "world/Deactivator.h"

namespace Velk::World {

// An explosive barrel: hitting one only jolts the player (a failure haptic).
class Explosive : public Deactivator {
public:
    void Deactivate() override;
};

} // namespace Velk::World
