/*
 * Keeps a ship's health and damage as raw totals that its crew builds up, with a multiplier on
 * each. UnitConnect adds one kUnitShare to both totals; SetHealty takes losses and turns enough of
 * them into the death of a random crew member, which also lowers damage. The setters take values
 * with the multiplier applied and convert them back to raw ones. SystemUpdateAction passes the
 * results to the ship's displayer.
 */
#include "battle/CountStats.h"

#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "platform/core/Debug.h"
#include "platform/math/Random.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"
#include "utility/ShipDisplayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velk::Battle {

void CountStats::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    _unitSystem = ship->GetSystem<Units::UnitSystem>();
    // Both multipliers are divisors in the setters below; starting at 1 or more keeps a 0 out of
    // them.
    _healtyMod = std::max(_healtyMod, 1.0f);
    _damageMod = std::max(_damageMod, 1.0f);
}

bool CountStats::IsAlive() const
{
    return HealtyRawData * _healtyMod > 0.0f && !_unitSystem->Units.empty();
}

void CountStats::SetHealty(float value)
{
    const float old = HealtyRawData;
    // Works out to value / _healtyMod. With old 10, multiplier 2 and value 14: 10 + (14 - 20) / 2
    // = 7, a raw loss of 3.
    const float updated = old + (value - old * _healtyMod) / _healtyMod;
    if (updated < old) {
        _healtyDelta += old - updated;
        // Losses add up over calls until they exceed one share; gains do not reduce the sum. One
        // call costs at most one crew member, since the sum then goes back to 0.
        if (_healtyDelta > kUnitShare) {
            // An empty crew has nobody to lose (the ship is already not alive then), and so no
            // damage to lose either.
            std::vector<Engine::Ref<Units::Unit>>& crew = _unitSystem->Units;
            if (!crew.empty()) {
                const int pick = Engine::Random::Range(0, static_cast<int>(crew.size()));
                if (Units::Unit* victim = crew[static_cast<std::size_t>(pick)].get()) victim->SetHealty(0.0f);
                DamageRawData -= kUnitShare;
            }
            _healtyDelta = 0.0f;
        }
    }
    HealtyRawData = updated;
}

void CountStats::SetDamage(float value)
{
    // The same conversion as in SetHealty, but without any effect on the crew: raw 5, multiplier 2
    // and value 8 give 4.
    DamageRawData = DamageRawData + (value - DamageRawData * _damageMod) / _damageMod;
}

const char* CountStats::ModProblem(float value)
{
    // Tested first because comparisons with NaN are false, so it would pass the next test.
    // Negative infinity is reported as not above zero.
    if (std::isnan(value)) return "not a number";
    if (value <= 0.0f) return "not above zero";
    if (std::isinf(value)) return "infinite";
    return nullptr;
}

void CountStats::SetHealtyMod(float value)
{
    if (const char* problem = ModProblem(value)) {
        Engine::Debug::LogError("Health multiplier " + std::to_string(value) + " refused (" + problem +
                                "); it stays " + std::to_string(_healtyMod));
        return;
    }
    _healtyMod = value;
}

void CountStats::SetDamageMod(float value)
{
    if (const char* problem = ModProblem(value)) {
        Engine::Debug::LogError("Damage multiplier " + std::to_string(value) + " refused (" + problem +
                                "); it stays " + std::to_string(_damageMod));
        return;
    }
    _damageMod = value;
}

void CountStats::UnitConnect(Units::Unit* unit, Core::Raft* /*raft*/)
{
    HealtyRawData += kUnitShare;
    DamageRawData += kUnitShare;
    unit->SetDamage(0.0f);
}

void CountStats::Heal()
{
    // Joining adds equal shares to both totals and a crew loss in SetHealty takes one from damage,
    // so raw damage serves as the level to heal up to.
    HealtyRawData = DamageRawData;
}

void CountStats::SystemUpdateAction()
{
    // Looked up on update and then kept, so the displayer may be added after this system, or be
    // absent.
    if (!_displayer) {
        Core::SystemConsumer* ship = _systemConsumer.get();
        if (ship != nullptr && ship->HasSystem<Utility::ShipDisplayer>())
            _displayer = Engine::Ref<Utility::ShipDisplayer>(ship->GetSystem<Utility::ShipDisplayer>());
    }
    if (Utility::ShipDisplayer* displayer = _displayer.get()) {
        displayer->HealtyData = Healty();
        displayer->DamageData = Damage();
    }
}

void CountStats::DisableShip()
{
    // Each death takes the unit out of the crew list, so walk a copy.
    const std::vector<Engine::Ref<Units::Unit>> crew = _unitSystem->Units;
    for (auto it = crew.rbegin(); it != crew.rend(); ++it)
        if (Units::Unit* unit = it->get()) unit->SetHealty(0.0f);
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::CountStats, "Velk.Battle.CountStats", "Velk.Battle");
