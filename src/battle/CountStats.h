#pragma once

#include "battle/IBattleStats.h"
#include "battle/IUpgradable.h"
#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Ref.h"
#include "units/IUnitSystem.h"

namespace Velk::Units {
class UnitSystem;
}
namespace Velk::Utility {
class ShipDisplayer;
}

namespace Velk::Battle {

// A ship's health and damage. Every unit that joins adds kUnitShare to both; every kUnitShare
// of health lost costs one random unit and kUnitShare of damage. The raw figures are scaled by
// two multipliers (upgrades, enemy strengthening, the console); both setters divide by them, so
// a multiplier that is not a positive number is refused and the old one kept.
// Needs the crew system added before it.
class CountStats : public Core::AbstractShipSystem,
                   public IBattleStats,
                   public Upgrades::IUpgradable,
                   public virtual Units::IUnitSystem,
                   public Core::IUpdateableSystem,
                   public Core::IDisableSystem {
public:
    // Health and damage one unit stands for, and the health loss that costs one unit.
    static constexpr float kUnitShare = 5.0f;

    float HealtyRawData = 0.0f;
    // Also the level Heal restores the raw health to.
    float DamageRawData = 0.0f;

    void Init(Core::SystemConsumer* ship) override;

    // Some health left and somebody aboard.
    bool IsAlive() const override;
    float Healty() const override { return HealtyRawData * _healtyMod; }
    // Lowering health may cost one unit (at most one per call); see kUnitShare.
    void SetHealty(float value) override;
    float Damage() const override { return DamageRawData * _damageMod; }
    void SetDamage(float value) override;
    float HealtyMod() const override { return _healtyMod; }
    // Refuses (with an error line) anything that is not a positive number.
    void SetHealtyMod(float value) override;
    float DamageMod() const override { return _damageMod; }
    void SetDamageMod(float value) override;

    // A joining unit adds to the ship's figures and deals no damage of its own.
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;
    // Back to the raw damage level (next stage).
    void Heal();
    // Pushes the figures to the ship's label, once it has one.
    void SystemUpdateAction() override;
    // The whole crew dies, last to first.
    void DisableShip() override;

    // Health lost since the last unit was sacrificed.
    float HealtyDelta() const { return _healtyDelta; }

private:
    // Why a multiplier was refused, or null when it is acceptable.
    static const char* ModProblem(float value);

    Engine::Ref<Utility::ShipDisplayer> _displayer;
    Units::UnitSystem* _unitSystem = nullptr;
    float _healtyDelta = 0.0f;
    float _healtyMod = 0.0f;
    float _damageMod = 0.0f;
};

} // namespace Velk::Battle
