/*
 * Exercises a ship system that wears down its own ship's health in a battle and gives the crew
 * targets. Starting a battle fills both ships' battle lists and moves free units, but damage and
 * targets come only once the commander is operated with its list. The tests make those calls by
 * hand and run single updates, with fixed stats whose damage, health and life flag they set
 * directly. Ending the last battle stands the crew down.
 */
#include "BattleFixture.h"

#include "battle/LegacyCommander.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

class LegacyCommanderTest : public BattleFixture {
protected:
    // Rafts in a row along x; the player's side carries a detector.
    Core::Ship* Commanded(const std::string& name, bool player, const Engine::Vector3& position)
    {
        std::vector<const Core::ShipSystemType*> systems = {
            TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<Pathfinding::GridRaft>(),
            TypeOf<LegacyCommander>(),   TypeOf<BattleSystem>(), TypeOf<ReciverLog>(), TypeOf<DeathCount>()};
        if (player) systems.push_back(TypeOf<Detector>());
        Core::Ship* ship = MakeNamedShip(name, systems, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, position);
        SpreadGrid(ship);
        return ship;
    }
    static LegacyCommander* CommanderOf(const Core::Ship* ship) { return ship->GetSystem<LegacyCommander>(); }
    static FixedStats* StatsOf(const Core::Ship* ship) { return ship->GetSystem<FixedStats>(); }
    // One step of damage on `ship`: its health loss.
    static float LossOfOneStep(const Core::Ship* ship)
    {
        // Updates this one system directly, so the difference in health comes from a single step
        // and nothing else moves in between.
        const float before = StatsOf(ship)->health;
        CommanderOf(ship)->SystemUpdateAction();
        return before - StatsOf(ship)->health;
    }
    // A castaway for a unit to be busy shooting at.
    Units::Unit* Castaway(const Engine::Vector3& position) { return MakeUnit(position); }
};

TEST_F(LegacyCommanderTest, EachSideLosesAShareOfTheOthersDamageEveryStep)
{
    // 0.2 x damage x the 0.02 s step; the stronger player pays for its own damage instead, even
    // against an enemy whose damage is down to nothing.
    const struct {
        // With 10 against 20 the player loses 0.2 x 20 x 0.02 = 0.08 and the enemy 0.2 x 10 x 0.02
        // = 0.04. With 30 against 20 the player's loss comes from its own 30, giving 0.12. The
        // rule is one-sided: in the first row the enemy is the stronger, yet it still pays for the
        // player's damage and not its own.
        float playerDamage;
        float enemyDamage;
        float playerLoss;
        float enemyLoss;
    } cases[] = {{10, 20, 0.08f, 0.04f}, {30, 20, 0.12f, 0.12f}, {20, 20, 0.08f, 0.08f}, {20, 0, 0.08f, 0.08f}};
    // The expected losses are worked out for this step length, so a different one would make every
    // row meaningless.
    ASSERT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.02f);
    for (const auto& c : cases) {
        Core::Ship* player = Commanded("P", true, {0, 0, 0});
        Core::Ship* enemy = Commanded("E", false, {20, 0, 0});
        StatsOf(player)->damage = c.playerDamage;
        StatsOf(enemy)->damage = c.enemyDamage;
        BattleOf(player)->StartBattle(BattleOf(enemy));
        EXPECT_EQ(LossOfOneStep(player), 0.0f) << "no damage before the commander's turn";
        CommanderOf(player)->Operate(BattleOf(player), BattleOf(player)->BattleList);
        CommanderOf(enemy)->Operate(BattleOf(enemy), BattleOf(enemy)->BattleList);
        EXPECT_NEAR(LossOfOneStep(player), c.playerLoss, 1e-5f) << c.playerDamage << " vs " << c.enemyDamage;
        EXPECT_NEAR(LossOfOneStep(enemy), c.enemyLoss, 1e-5f) << c.playerDamage << " vs " << c.enemyDamage;
    }
}

TEST_F(LegacyCommanderTest, TwoEnemiesAddUpAndAnEmptyListStopsTheDamageAtOnce)
{
    Core::Ship* enemy = Commanded("E", false, {0, 0, 0});
    Core::Ship* first = Commanded("A", true, {20, 0, 0});
    Core::Ship* second = Commanded("B", true, {-20, 0, 0});
    StatsOf(first)->damage = 10.0f;
    StatsOf(second)->damage = 20.0f;
    BattleOf(first)->StartBattle(BattleOf(enemy));
    BattleOf(second)->StartBattle(BattleOf(enemy));
    // A reference to the ship's own list, so clearing it below empties what the battle system
    // holds and not a copy.
    BattleSystemList& list = BattleOf(enemy)->BattleList;
    CommanderOf(enemy)->Operate(BattleOf(enemy), list);
    EXPECT_NEAR(LossOfOneStep(enemy), 0.2f * 30.0f * 0.02f, 1e-5f);

    list.Clear();
    // Operating with an empty list is what switches the commander off; the update after it then
    // takes no health.
    CommanderOf(enemy)->Operate(BattleOf(enemy), list);
    EXPECT_FALSE(CommanderOf(enemy)->IsEnabled());
    EXPECT_EQ(LossOfOneStep(enemy), 0.0f);
}

TEST_F(LegacyCommanderTest, AtTheStartFreeUnitsAreSentTowardsTheFightAndBusyOnesStay)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {30, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 2); // on rafts 0 and 1
    Board(enemy, 2);
    // Having a target makes the attack action hold, which is what marks this unit as busy when the
    // battle starts.
    units[0]->SetAttackTarget(Castaway({0, 0, 5}));
    ASSERT_TRUE(units[0]->AttackAction.Holds());
    const Core::Container* busySlot = units[0]->CurrentContainer();

    // The push comes from the start itself, before the commander is operated. The enemy lies along
    // +x, so the free unit goes from raft 1 at x = 2 to raft 2 at x = 4.
    BattleOf(player)->StartBattle(BattleOf(enemy));
    EXPECT_EQ(units[0]->CurrentContainer(), busySlot) << "an attacking unit is not pushed";
    EXPECT_EQ(RaftOf(player, units[1]), player->Rafts[2].get()) << "one raft nearer the enemy";
}

TEST_F(LegacyCommanderTest, TheTurnGivesFreeUnitsEnemyTargetsAndTheLastEndStandsTheCrewDown)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {30, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 3);
    const std::vector<Units::Unit*> enemies = Board(enemy, 2);
    Units::Unit* castaway = Castaway({0, 0, 5});
    units[0]->SetAttackTarget(castaway);
    BattleOf(player)->StartBattle(BattleOf(enemy));

    CommanderOf(player)->Operate(BattleOf(player), BattleOf(player)->BattleList);
    EXPECT_EQ(units[0]->CurrentTarget(), castaway) << "a busy unit keeps its target";
    for (std::size_t i = 1; i < units.size(); ++i) {
        // There are three units and two enemies, so the check accepts either enemy and does not
        // ask for a particular pairing.
        EXPECT_THAT(enemies, ::testing::Contains(units[i]->CurrentTarget())) << i;
        EXPECT_EQ(units[i]->CurrentAction(), units[i]->AttackAction) << i;
    }

    // This was the player's only battle, so the whole crew is cleared, including the unit that was
    // shooting at the castaway and never had an enemy as its target.
    BattleOf(player)->EndBattle(BattleOf(enemy));
    for (const Units::Unit* unit : units) {
        EXPECT_EQ(unit->CurrentTarget(), nullptr);
        EXPECT_EQ(unit->CurrentAction(), Units::UnitAction()) << "the empty record";
    }
}

TEST_F(LegacyCommanderTest, AnEnemyThatIsNotAliveGivesNoTargets)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {30, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 2);
    Board(enemy, 2);
    BattleOf(player)->StartBattle(BattleOf(enemy));
    // The enemy dies only after the start, because a battle with a dead side would not begin. It
    // stays in the list, which is why the commander remains enabled while handing out no targets.
    StatsOf(enemy)->alive = false;
    CommanderOf(player)->Operate(BattleOf(player), BattleOf(player)->BattleList);
    for (const Units::Unit* unit : units) EXPECT_EQ(unit->CurrentTarget(), nullptr);
    EXPECT_TRUE(CommanderOf(player)->IsEnabled()) << "its damage still counts until the battle ends";
}

} // namespace
} // namespace Velk::Battle::Testing
