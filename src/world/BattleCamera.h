#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"

namespace Velk::World {

// Tightens the camera in battle: every member of the ship's camera group keeps only a small
// margin while the ship fights and gets its normal margin back once the last battle is over.
// The ship needs a CameraSystem; put this after it, so an opponent just framed is tightened too.
class BattleCamera : public Core::AbstractShipSystem,
                     public Battle::IBattleStartReciver,
                     public Battle::IBattleEndReciver {
public:
    static constexpr float kBattleRadius = 1.0f;
    static constexpr float kNormalRadius = 5.0f;

    void BattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;

private:
    static void SetRadius(Battle::BattleSystem* self, float radius);
};

} // namespace Velk::World
