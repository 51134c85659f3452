#pragma once

#include "battle/IBattleEndReciver.h"
#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "platform/core/Ref.h"

namespace Velk::Units {
class Unit;
}

namespace Velk::World {

// Clears away the crew that died: after the ship's last battle ends, and, for the whole crew
// living or dead, when the ship itself dies. Put it after the systems that kill the crew at
// the ship's death, so those units are cleared too.
class DeadUnitSystem : public Core::AbstractShipSystem, public Core::IDisableSystem, public Battle::IBattleEndReciver {
public:
    void Init(Core::SystemConsumer* ship) override;
    void DisableShip() override;
    void BattleEnd(Battle::BattleSystem* self, Battle::BattleSystem* enemy) override;

    void DisableUnit(Units::Unit* unit);

private:
    Engine::Ref<Core::SystemConsumer> _ship;
};

} // namespace Velk::World
