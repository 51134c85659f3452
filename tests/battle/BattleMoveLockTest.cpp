/*
 * Checks that a battle holds a ship's movement, and the global movement lock, until no battle is
 * left, and that the lock system cannot be built ahead of the movement system it relies on.
 * Battles are started and ended directly, without contact between ships.
 */
#include "BattleFixture.h"

#include "battle/BattleMoveLock.h"
#include "core/MovementSystem.h"
#include "platform/core/GameException.h"

namespace Velk::Battle::Testing {
namespace {

class BattleMoveLockTest : public BattleFixture {};

TEST_F(BattleMoveLockTest, MovementStaysLockedUntilTheLastBattleEnds)
{
    // The lock is static and outlives a single ship or test, so it is cleared before the battles
    // set it.
    Core::MovementSystem::GlobalLock = false;
    Core::Ship* a = MakeNamedShip("A",
                                  {TypeOf<Core::MovementSystem>(), TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(),
                                   TypeOf<CommanderLog>(), TypeOf<BattleSystem>(), TypeOf<BattleMoveLock>(),
                                   TypeOf<DeathCount>(), TypeOf<Detector>()},
                                  {{0, 0, 0}}, {}, true);
    Core::Ship* b = MakeProbeShip("B", false, {30, 0, 0});
    Core::Ship* c = MakeProbeShip("C", false, {-30, 0, 0});
    auto* movement = a->GetSystem<Core::MovementSystem>();

    BattleOf(a)->StartBattle(BattleOf(b));
    BattleOf(a)->StartBattle(BattleOf(c));
    EXPECT_FALSE(movement->Enable());
    EXPECT_TRUE(Core::MovementSystem::GlobalLock);
    BattleOf(a)->EndBattle(BattleOf(b));
    EXPECT_FALSE(movement->Enable()) << "one battle still on";
    EXPECT_TRUE(Core::MovementSystem::GlobalLock);
    BattleOf(a)->EndBattle(BattleOf(c));
    EXPECT_TRUE(movement->Enable());
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
}

// Both systems are present here; only their order differs from the ship above, so the exception
// shows that systems are initialised in list order.
TEST_F(BattleMoveLockTest, NeedsTheMovementSystemFirst)
{
    try {
        MakeShip({TypeOf<BattleMoveLock>(), TypeOf<Core::MovementSystem>()}, {{0, 0, 0}}, {}, true);
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Battle::Testing
