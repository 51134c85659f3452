#pragma once

namespace Velk::Battle {
class BattleSystem;
}

namespace Velk::TileSpecialization {

// A special raft's part in its ship's battles. enemy is null at an end whose enemy ship is gone.
class IBattleSpecialization {
public:
    virtual ~IBattleSpecialization() = default;
    virtual void OnBattleStart(Battle::BattleSystem* self, Battle::BattleSystem* enemy) = 0;
    virtual void OnBattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) = 0;
};

} // namespace Velk::TileSpecialization
