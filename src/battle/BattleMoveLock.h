#pragma once

#include "battle/IBattleEndReciver.h"
#include "battle/IBattleStartReciver.h"
#include "core/AbstractShipSystem.h"

namespace Velk::Core {
class MovementSystem;
}

namespace Velk::Battle {

// Freezes movement for a fight: at each battle start the ship's own movement goes off and the
// global movement lock goes on; when the ship's last battle ends it releases both. Needs the
// ship's MovementSystem added before it.
class BattleMoveLock : public Core::AbstractShipSystem, public IBattleStartReciver, public IBattleEndReciver {
public:
    void Init(Core::SystemConsumer* ship) override;
    void BattleStart(BattleSystem* self, BattleSystem* enemy) override;
    void BattleEnd(BattleSystem* self, BattleSystem* enemy) override;

private:
    Core::MovementSystem* _movement = nullptr;
};

} // namespace Velk::Battle
