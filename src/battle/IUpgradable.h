#pragma once

#include "units/IUnitSystem.h"

namespace Velk::Upgrades {

// A ship's stats as upgrades, enemy strengthening and the console change them: the scaled
// values and the two multipliers that scale them.
class IUpgradable : public virtual Units::IUnitSystem {
public:
    virtual float Healty() const = 0;
    virtual void SetHealty(float value) = 0;
    virtual float Damage() const = 0;
    virtual void SetDamage(float value) = 0;
    virtual float HealtyMod() const = 0;
    virtual void SetHealtyMod(float value) = 0;
    virtual float DamageMod() const = 0;
    virtual void SetDamageMod(float value) = 0;
};

} // namespace Velk::Upgrades
