#pragma once

#include "core/IShipSystem.h"

namespace Velk::Battle {

// A ship's health and damage as the battle code reads and lowers them.
class IBattleStats : public virtual Core::IShipSystem {
public:
    virtual float Healty() const = 0;
    virtual void SetHealty(float value) = 0;
    virtual float Damage() const = 0;
    virtual void SetDamage(float value) = 0;
    virtual bool IsAlive() const = 0;
};

} // namespace Velk::Battle
