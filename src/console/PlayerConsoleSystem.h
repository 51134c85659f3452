#pragma once

#include "core/AbstractShipSystem.h"

namespace Velk::Upgrades {
class IUpgradable;
}

namespace Velk::Console {

// Console commands that tune the health and damage of the ship holding this system:
// "player.add.healty", "player.add.damage", "player.set.healty.mod", "player.set.damage.mod".
class PlayerConsoleSystem : public Core::AbstractShipSystem {
public:
    inline static PlayerConsoleSystem* _systemIntance = nullptr;

    void Init(Core::SystemConsumer* ship) override;

    void AddHealty(float value);
    void AddDamage(float value);
    // The stats divide by the multipliers, so only a finite value above zero is taken; anything
    // else is refused with the reason and changes nothing.
    void SetHealtyMod(float value);
    void SetDamageMod(float value);

private:
    Upgrades::IUpgradable& Stats() const;
};

} // namespace Velk::Console
