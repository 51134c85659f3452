/*
 * Runs a ship's battles from two clocks: the update step drains health, and a routine started in
 * Init renews targets and wanders idle soldiers. PreOperate only moves the crew, so a first battle
 * costs no health until Operate has filled _enemesStats and set _enable. Operate runs again at
 * each battle end, which rebuilds that list and, once it is empty, stops the drain and clears the
 * crew's targets and actions. The routine reads the live list through _battleList, while the drain
 * uses the weak handles copied by Operate.
 */
#include "battle/LegacyCommander.h"

#include "battle/BattleSystem.h"
#include "battle/BattleToUnit.h"
#include "battle/IAgressorLogic.h"
#include "battle/IBattleStats.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "pathfinding/GridRaft.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "units/Infantry.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Velk::Battle {

void LegacyCommander::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    _unitSystem = ship->GetSystem<Units::UnitSystem>();
    _grid = ship->GetSystem<Pathfinding::GridRaft>();
    _selfStats = ship->GetSystem<IBattleStats>();
    // Started last because the routine uses _unitSystem and _grid before its first wait.
    ship->StartCoroutine(RandomInfantryMove());
}

void LegacyCommander::PreOperate(BattleSystem* self, BattleSystemList& battleList)
{
    // Also guards the modulo below, which would divide by zero on an empty list.
    if (battleList.Empty()) return;
    for (int i = 0; i < static_cast<int>(_unitSystem->Units.size()); ++i) {
        const BattleSystem* enemy = battleList[i % battleList.Count()];
        if (enemy == nullptr || !enemy->IsAlive()) break;
        Units::Unit* unit = _unitSystem->Units[static_cast<std::size_t>(i)].get();
        if (unit == nullptr || unit->AttackAction.Holds()) continue;
        BattleToUnit::PushUnitToDir(unit, _grid, BattleSystem::Midpoint(*self, *enemy) - unit->WorldPosition());
    }
}

void LegacyCommander::Operate(BattleSystem* /*self*/, BattleSystemList& battleList)
{
    // Asked at each Operate and not in Init, so a detecting system added to the ship after this
    // one still counts.
    _player = _systemConsumer && _systemConsumer->HasSystem<IAgressorLogic>();
    _battleList = &battleList;
    _enable = !battleList.Empty();
    _enemesStats.clear();
    for (int i = 0; i < battleList.Count(); ++i) _enemesStats.push_back(battleList.HandleAt(i));

    if (battleList.Empty()) {
        // Walk a copy: ending an attack may touch the crew.
        const std::vector<Engine::Ref<Units::Unit>> crew = _unitSystem->Units;
        for (const Engine::Ref<Units::Unit>& ref : crew) {
            Units::Unit* unit = ref.get();
            if (unit == nullptr) continue;
            unit->SetCurrentTarget(nullptr);
            unit->SetCurrentAction(Units::UnitAction());
        }
        return;
    }
    AssignTargets(battleList);
}

// The list must not be empty, as the index is taken modulo its count; both callers check first.
// With five units and two enemies, units 0, 2 and 4 get enemy 0, and units 1 and 3 get enemy 1.
void LegacyCommander::AssignTargets(const BattleSystemList& battleList)
{
    for (int i = 0; i < static_cast<int>(_unitSystem->Units.size()); ++i) {
        Units::Unit* unit = _unitSystem->Units[static_cast<std::size_t>(i)].get();
        if (unit == nullptr || unit->AttackAction.Holds()) continue;
        const BattleSystem* enemy = battleList[i % battleList.Count()];
        if (enemy == nullptr || !enemy->IsAlive()) continue;
        // An enemy with nobody to pick leaves the unit's earlier target as it was.
        if (Units::Unit* target = enemy->RandomUnit()) unit->SetAttackTarget(target);
    }
}

void LegacyCommander::SystemUpdateAction()
{
    if (!_enable) return;
    const float step = Engine::Time::fixedDeltaTime();
    for (const BattleSystemList::Handle& handle : _enemesStats) {
        // The locked pointer keeps the enemy's battle system in existence while its figures are
        // read.
        const std::shared_ptr<BattleSystem> enemy = handle.lock();
        if (!enemy || enemy->Stats == nullptr) continue;
        const float enemyDamage = enemy->Stats->Damage();
        const float ownDamage = _selfStats->Damage();
        // The player's ship, when it is the stronger side, pays for its own damage instead. Taken
        // directly rather than by scaling the enemy's share up, which divides by an enemy damage
        // that is zero once that enemy has lost its whole crew.
        _damage = (_player && ownDamage > enemyDamage ? ownDamage : enemyDamage) * step * kDamageShare;
        // With a step of 0.02 s, an enemy damage of 50 costs 50 * 0.02 * 0.2 = 0.2 health, or 10 a
        // second. Each enemy makes its own call, so two enemies can cost two units in one step.
        _selfStats->SetHealty(_selfStats->Healty() - _damage);
    }
}

void LegacyCommander::UnitConnect(Units::Unit* unit, Core::Raft* /*raft*/)
{
    // The listener captures nothing, so it does not depend on this commander still existing when
    // the unit dies.
    unit->OnDie.AddListener([](Units::Unit* dead) { dead->SetCurrentContainer(nullptr); });
}

Engine::Routine LegacyCommander::RandomInfantryMove()
{
    const Engine::WaitForSeconds wait(kWanderInterval);
    while (true) {
        // The pointer is null until the first Operate, and the list is empty between battles;
        // wandering goes on in both cases.
        if (_battleList != nullptr && !_battleList->Empty()) AssignTargets(*_battleList);
        BattleToUnit::WanderNext(_unitSystem->Units, _checkID, _grid);
        co_await wait;
    }
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::LegacyCommander, "Velk.Battle.LegacyCommander", "Velk.Battle");
