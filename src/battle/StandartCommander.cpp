/*
 * Directs a crew in battle with one plan for everybody and a running pass over single units.
 * BattleStart launches MoveUnit, which sends free units towards the midpoint between the ships,
 * waits, then sets _enable and calls UpdateBattlePlan to hand out targets. After that
 * SystemUpdateAction looks at one unit per call and finds work for it if it has no target.
 * BattleEnd switches this pass off when no battle is left. A separate routine wanders the crew for
 * as long as it runs.
 */
#include "battle/StandartCommander.h"

#include "battle/BattleSystem.h"
#include "battle/BattleToUnit.h"
#include "core/ShipSystemRegistry.h"
#include "core/SystemConsumer.h"
#include "pathfinding/GridRaft.h"
#include "platform/math/Random.h"
#include "units/Infantry.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <vector>

namespace Velk::Battle {

void StandartCommander::Init(Core::SystemConsumer* ship)
{
    _unitSystem = ship->GetSystem<Units::UnitSystem>();
    _selfBS = ship->GetSystem<BattleSystem>();
    _grid = ship->GetSystem<Pathfinding::GridRaft>();
    // The routine reads _unitSystem and _grid before its first wait, so both must be set by now.
    ship->StartCoroutine(RandomInfantryMove());
    AbstractShipSystem::Init(ship);
}

void StandartCommander::BattleStart(BattleSystem* self, BattleSystem* enemy)
{
    if (Core::SystemConsumer* ship = _systemConsumer.get()) ship->StartCoroutine(MoveUnit(self, enemy));
}

Engine::Routine StandartCommander::MoveUnit(BattleSystem* self, BattleSystem* enemy)
{
    // Both sides are only read before the wait: the enemy may be gone a second later.
    const std::vector<Engine::Ref<Units::Unit>> crew = self->BattleUnits->Units;
    // The loop runs over a copy of the crew list, so it holds even if a push changes the crew.
    for (const Engine::Ref<Units::Unit>& ref : crew) {
        Units::Unit* unit = ref.get();
        if (unit == nullptr || unit->AttackAction.Holds()) continue;
        BattleToUnit::PushUnitToDir(unit, _grid, BattleSystem::Midpoint(*self, *enemy) - unit->WorldPosition());
    }
    co_await Engine::WaitForSeconds(kPlanDelay);
    // The battle may have ended during the wait. The flag is set even so, but the plan and the
    // update pass both test for an empty battle list and then do nothing.
    _enable = true;
    UpdateBattlePlan();
}

void StandartCommander::UpdateBattlePlan()
{
    const BattleSystemList& battles = _selfBS->BattleList;
    if (battles.Empty()) return;
    std::vector<Engine::Ref<Units::Unit>>& crew = _selfBS->BattleUnits->Units;
    for (int i = 0; i < static_cast<int>(crew.size()); ++i) {
        const BattleSystem* enemy = battles[i % battles.Count()];
        // A destroyed enemy has no crew to aim at either.
        if (enemy == nullptr || enemy->BattleUnits->Units.empty()) break;
        Units::Unit* unit = crew[static_cast<std::size_t>(i)].get();
        if (unit == nullptr) continue;
        // Unlike the opening push, this does not spare units already attacking: each unit reached
        // gets a new target.
        unit->SetAttackTarget(enemy->RandomUnit());
        // Other kinds of unit get a target but are not moved.
        if (dynamic_cast<Units::Infantry*>(unit) == nullptr) continue;
        const Engine::Vector3 d = BattleSystem::Midpoint(*_selfBS, *enemy) - unit->WorldPosition();
        if (d.sqrMagnitude() > kPlanSqrDistance) BattleToUnit::PushUnitToDir(unit, _grid, d);
    }
}

void StandartCommander::BattleEnd(BattleSystem* self, BattleSystem* /*enemy*/)
{
    // Other battles may still be running, and they need the update pass.
    if (self->BattleList.Empty()) _enable = false;
}

void StandartCommander::SystemUpdateAction()
{
    const BattleSystemList& battles = _selfBS->BattleList;
    std::vector<Engine::Ref<Units::Unit>>& crew = _unitSystem->Units;
    if (!_enable || battles.Empty() || crew.empty()) return;
    // The modulo comes after the step, so the index stays valid when the crew has shrunk: from 7
    // with four units left, 8 % 4 gives 0.
    _checkID = (_checkID + 1) % static_cast<int>(crew.size());
    Units::Unit* unit = crew[static_cast<std::size_t>(_checkID)].get();
    if (unit == nullptr || unit->CurrentTarget() != nullptr) return;
    const BattleSystem* enemy = battles[_checkID % battles.Count()];
    if (enemy == nullptr) return;
    Units::Unit* target = enemy->RandomUnit();
    if (target == nullptr) return;
    const float reach = unit->Radious();
    // Strictly within reach: with a radius of 3, a squared distance of 8 attacks and 9 does not.
    if ((target->WorldPosition() - unit->WorldPosition()).sqrMagnitude() < reach * reach) {
        unit->SetAttackTarget(target);
    } else if (!unit->AttackAction.Holds()) {
        // The unit walks closer but gets no target, so a later turn tries it again with a fresh
        // random enemy unit.
        BattleToUnit::PushUnitToDir(unit, _grid, BattleSystem::Midpoint(*_selfBS, *enemy) - unit->WorldPosition());
    }
}

Engine::Routine StandartCommander::RandomInfantryMove()
{
    const Engine::WaitForSeconds wait(kWanderInterval);
    while (true) {
        // Hands over the same _checkID that the update pass uses as its cursor, so a change to
        // either use has to consider the other.
        BattleToUnit::WanderNext(_unitSystem->Units, _checkID, _grid);
        co_await wait;
    }
}

} // namespace Velk::Battle

FLOTSAM_SHIP_SYSTEM(Velk::Battle::StandartCommander, "Velk.Battle.StandartCommander", "Velk.Battle");
