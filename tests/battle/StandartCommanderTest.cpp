/*
 * Runs StandartCommander on small ships whose rafts stand two apart, and checks which unit gets
 * which target and who is sent to another raft. Some tests start a battle and run frames, so the
 * commander comes on after its own delay. Others fill BattleList by hand or call UpdateBattlePlan
 * or SystemUpdateAction directly, to see a single pass alone. Crews board before the battle starts
 * or the plan runs, since both work on the units aboard at that moment.
 */
#include "BattleFixture.h"

#include "battle/LegacyCommander.h"
#include "battle/StandartCommander.h"

#include <gmock/gmock.h>

#include <string>

namespace Velk::Battle::Testing {
namespace {

class StandartCommanderTest : public BattleFixture {
protected:
    // Builds a ship with three rafts at deck x = 0, 2 and 4, so an enemy on the +x side lies
    // nearest the last raft. Only a player ship carries a Detector. SpreadGrid works on the
    // finished ship, so it comes after the rafts exist.
    Core::Ship* Commanded(const std::string& name, bool player, const Engine::Vector3& position)
    {
        std::vector<const Core::ShipSystemType*> systems = {
            TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(),      TypeOf<Pathfinding::GridRaft>(),
            TypeOf<CommanderLog>(),      TypeOf<BattleSystem>(),    TypeOf<StandartCommander>(),
            TypeOf<DeathCount>(),        TypeOf<JoinCount>()};
        if (player) systems.push_back(TypeOf<Detector>());
        Core::Ship* ship = MakeNamedShip(name, systems, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, position);
        SpreadGrid(ship);
        return ship;
    }
    static StandartCommander* CommanderOf(const Core::Ship* ship) { return ship->GetSystem<StandartCommander>(); }

    // A gun mounted on a raft of `ship`, boarded.
    Units::StaticUnit* Gun(Core::Ship* ship, int raftIndex)
    {
        // The index has to name an existing raft: 0 to 2 on a ship from Commanded.
        Core::Raft* raft = ship->Rafts[static_cast<std::size_t>(raftIndex)].get();
        auto* gun = MakeUnit<Units::StaticUnit>(raft->WorldPosition());
        Step(); // its figures come on its first frame
        ship->GetSystem<Units::UnitSystem>()->AddUnit(gun, raft);
        return gun;
    }
};

TEST_F(StandartCommanderTest, StartSendsTheCrewAndOneSecondLaterThePlanGivesTargets)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {30, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 1);
    const std::vector<Units::Unit*> enemies = Board(enemy, 2);
    Step();

    // The sending is checked with no frame run in between, so it has to happen inside StartBattle
    // itself, while the commander is still off. The unit boarded at x = 0, so any move along the
    // deck shows as a larger x.
    BattleOf(player)->StartBattle(BattleOf(enemy));
    EXPECT_GT(RaftOf(player, units[0])->Position().x, 0.0f) << "sent towards the enemy at once";
    EXPECT_FALSE(CommanderOf(player)->IsEnabled());
    // The two runs bracket the delay: 0.9 s falls short of one second, and 0.9 + 0.2 = 1.1 s is
    // past it.
    RunSeconds(0.9f);
    EXPECT_FALSE(CommanderOf(player)->IsEnabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(CommanderOf(player)->IsEnabled());
    // Either enemy will do: the test fixes the ship aimed at, not the crew member chosen aboard
    // it.
    EXPECT_THAT(enemies, ::testing::Contains(units[0]->CurrentTarget()));

    BattleOf(player)->EndBattle(BattleOf(enemy));
    EXPECT_FALSE(CommanderOf(player)->IsEnabled()) << "no battle left";
}

TEST_F(StandartCommanderTest, NobodyIsAimedBeforeTheSecondIsUpThenThePlanAimsTheWholeCrewInTurn)
{
    // Two enemies: the plan takes them in turn down the crew list.
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* north = Commanded("N", false, {0, 0, 30});
    Core::Ship* south = Commanded("S", false, {0, 0, -30});
    const std::vector<Units::Unit*> units = Board(player, 4);
    const std::vector<Units::Unit*> northCrew = Board(north, 2);
    const std::vector<Units::Unit*> southCrew = Board(south, 2);
    Step();
    BattleOf(player)->StartBattle(BattleOf(north));
    BattleOf(player)->StartBattle(BattleOf(south));
    // The order matters here, not just the contents: the checks below pair unit i with entry i % 2
    // of this list.
    ASSERT_THAT(Names(BattleOf(player)->BattleList), ::testing::ElementsAre("N", "S"));

    StandartCommander* commander = CommanderOf(player);
    int frames = 0;
    // The commander is tested first, so frames is not raised on the pass that finds it on and ends
    // as the number of steps taken. One second at 60 frames a second gives about 60. A commander
    // that never comes on stops the loop after 120 steps and fails the assertion below.
    while (!commander->IsEnabled() && frames++ < 120) {
        for (const Units::Unit* unit : units) ASSERT_EQ(unit->CurrentTarget(), nullptr) << "frame " << frames;
        Step();
    }
    ASSERT_TRUE(commander->IsEnabled());
    EXPECT_NEAR(frames, 60, 2);
    // In the very frame the commander comes on, before any per-step pass: the whole crew.
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Units 0 and 2 go against "N", units 1 and 3 against "S".
        const std::vector<Units::Unit*>& crew = i % 2 == 0 ? northCrew : southCrew;
        EXPECT_THAT(crew, ::testing::Contains(units[i]->CurrentTarget())) << "unit " << i;
    }
}

TEST_F(StandartCommanderTest, ThePerStepPassLeavesAUnitWithATargetAlone)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {10, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 2);
    const std::vector<Units::Unit*> enemies = Board(enemy, 3);
    BattleOf(player)->StartBattle(BattleOf(enemy));
    // Past the one-second delay, so the plan has already aimed the crew. The targets set next
    // replace its choices and cannot be overwritten by a plan still to come.
    RunSeconds(1.1f);
    for (Units::Unit* unit : units) unit->SetAttackTarget(enemies[1]);

    // Many passes: each would draw one of three enemies for a unit it retargeted.
    for (int pass = 0; pass < 30; ++pass) CommanderOf(player)->SystemUpdateAction();
    for (const Units::Unit* unit : units) EXPECT_EQ(unit->CurrentTarget(), enemies[1]);
}

TEST_F(StandartCommanderTest, StartLeavesShootingSoldiersWhereTheyAreAndSendsTheRest)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {30, 0, 0});
    const std::vector<Units::Unit*> soldiers = Board(player, 2); // rafts 0 and 1
    const std::vector<Units::Unit*> enemies = Board(enemy, 1);
    Step();
    // Set before the battle starts, because the start decides who is sent by looking at the
    // targets held at that moment.
    soldiers[0]->SetAttackTarget(enemies[0]);
    Core::Raft* busyRaft = RaftOf(player, soldiers[0]);

    BattleOf(player)->StartBattle(BattleOf(enemy));
    EXPECT_EQ(RaftOf(player, soldiers[0]), busyRaft) << "already shooting: not sent";
    // This soldier boarded raft 1 at x = 2, so only raft 2 at x = 4 satisfies the check.
    EXPECT_GT(RaftOf(player, soldiers[1])->Position().x, 2.0f) << "the next one is still sent towards the enemy";
}

TEST_F(StandartCommanderTest, ThePlanSendsOnlySoldiersFartherThanFourFromTheMidpoint)
{
    // Midpoint (5, 0, 0): raft 2 (x = 4) is within 4 of it, raft 0 (x = 0) is not.
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {10, 0, 0});
    const std::vector<Units::Unit*> soldiers = Board(player, 3); // rafts 0, 1, 2
    Units::StaticUnit* gun = Gun(player, 0);
    const std::vector<Units::Unit*> enemies = Board(enemy, 1);
    // Listing the enemy directly, without StartBattle, keeps the start from sending anyone first.
    // Whatever moves below was moved by the plan.
    BattleOf(player)->BattleList.Add(BattleOf(enemy));
    // Slots are noted before the plan runs. Comparing slots is stricter than comparing rafts: a
    // shift to another place on the same raft would show as well.
    const Core::Container* nearSlot = soldiers[2]->CurrentContainer();
    const Core::Container* gunSlot = gun->CurrentContainer();

    CommanderOf(player)->UpdateBattlePlan();
    // The midpoint is (0 + 10) / 2 = 5. Raft 0 is 5 away, more than 4, so its soldier goes; raft 2
    // is 1 away and its soldier stays.
    EXPECT_GT(RaftOf(player, soldiers[0])->Position().x, 0.0f) << "5 from the midpoint: sent closer";
    EXPECT_EQ(soldiers[2]->CurrentContainer(), nearSlot) << "within 4: left where it is";
    EXPECT_EQ(gun->CurrentContainer(), gunSlot) << "a gun is never moved by the plan";
    // Moving and aiming are separate: the soldier sent off, the one left in place and the gun all
    // get the enemy as target.
    for (const Units::Unit* unit : {soldiers[0], soldiers[2], static_cast<Units::Unit*>(gun)})
        EXPECT_EQ(unit->CurrentTarget(), enemies[0]);
}

TEST_F(StandartCommanderTest, ThePlanPassesOverGunsAndGoneUnitsButStopsAtAnEnemyWithoutCrew)
{
    // Unit i is planned against enemy i % 4: a gun, a gone soldier, then soldiers A, B and C.
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    // Boarded before the soldiers, so the gun is unit 0 and the soldiers are units 1 to 4.
    Units::StaticUnit* gun = Gun(player, 0);
    const std::vector<Units::Unit*> soldiers = Board(player, 4);
    std::vector<Core::Ship*> enemies;
    std::vector<Units::Unit*> enemyCrew;
    for (int e = 0; e < 4; ++e) {
        enemies.push_back(Commanded("E" + std::to_string(e), false, {0, 0, 20.0f * static_cast<float>(e + 1)}));
        // The last enemy has no crew left to aim at.
        enemyCrew.push_back(e < 3 ? Board(enemies.back(), 1)[0] : nullptr);
        // Added in the order of e, so an enemy's place in BattleList is also its index in
        // enemyCrew.
        BattleOf(player)->BattleList.Add(BattleOf(enemies.back()));
    }
    Engine::Object::Destroy(soldiers[0]->gameObject());
    Step();
    // The destroyed soldier still fills its entry in the list. If the entry were dropped, soldier
    // A would move from index 2 to 1 and be planned against another enemy.
    ASSERT_EQ(BattleOf(player)->BattleUnits->Units.size(), 5u);

    CommanderOf(player)->UpdateBattlePlan();
    EXPECT_EQ(gun->CurrentTarget(), enemyCrew[0]);
    // Traced by index: unit 2 takes enemy 2 % 4 = 2. Unit 3 takes enemy 3, which has no crew, and
    // the plan ends. Unit 4 would have taken 4 % 4 = 0, an enemy with crew, so its missing target
    // shows that the plan stopped and did not merely skip one unit.
    EXPECT_EQ(soldiers[1]->CurrentTarget(), enemyCrew[2]) << "the gun and the gone soldier are passed over";
    EXPECT_EQ(soldiers[2]->CurrentTarget(), nullptr) << "its enemy has no crew: the plan ends here";
    EXPECT_EQ(soldiers[3]->CurrentTarget(), nullptr) << "nothing after the end, though its enemy has crew";
}

TEST_F(StandartCommanderTest, EachStepGivesOneUnitWithoutATargetAnEnemyInReach)
{
    Core::Ship* player = Commanded("P", true, {0, 0, 0});
    Core::Ship* enemy = Commanded("E", false, {10, 0, 0});
    const std::vector<Units::Unit*> units = Board(player, 3);
    const std::vector<Units::Unit*> enemies = Board(enemy, 1);
    BattleOf(player)->StartBattle(BattleOf(enemy));
    RunSeconds(1.1f);
    // The plan has aimed everybody by now; clearing the targets leaves all three units for the
    // per-step pass to find.
    for (Units::Unit* unit : units) unit->SetCurrentTarget(nullptr);

    StandartCommander* commander = CommanderOf(player);
    commander->SystemUpdateAction();
    int targeted = 0;
    for (const Units::Unit* unit : units) targeted += unit->CurrentTarget() == enemies[0] ? 1 : 0;
    EXPECT_EQ(targeted, 1) << "one unit per step";
    // Three units and three passes in all, so no pass may be spent on a unit that already has its
    // target.
    commander->SystemUpdateAction();
    commander->SystemUpdateAction();
    for (const Units::Unit* unit : units) EXPECT_EQ(unit->CurrentTarget(), enemies[0]);
}

TEST_F(StandartCommanderTest, ThePerStepPassAimsWithinReachAndOtherwiseSendsTheUnitTowardsTheEnemy)
{
    // Well off the origin on the negative side, where sums and differences of positions part.
    const struct {
        const char* what;
        float enemyX;
        bool aimed;
    } cases[] = {{"three away, within a reach of four", -97.0f, true}, {"thirty away, beyond it", -70.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::Ship* player = Commanded("P", true, {-100.0f, 0, 0});
        Core::Ship* enemy = Commanded("E", false, {c.enemyX, 0, 0});
        Units::Unit* unit = Board(player, 1)[0];
        Units::Unit* foe = Board(enemy, 1)[0];
        // The reach is set to 4, between the two distances tried: -97 is 3 from -100, and -70 is
        // 30 from it.
        unit->SetRadious(4.0f);
        BattleOf(player)->StartBattle(BattleOf(enemy));
        RunSeconds(1.1f); // the commander comes on (its plan may have moved the unit)

        // Back on the first raft, standing there, without a target: one pass.
        unit->SetCurrentTarget(nullptr);
        // The slot and the position are set separately. Both have to be put back, so that the
        // distances of 3 and 30 hold from the first raft and not from where the plan sent the
        // unit.
        player->Rafts[0]->PlaceOnRaft(unit);
        unit->transform()->SetPosition(player->Rafts[0]->WorldPosition());
        CommanderOf(player)->SystemUpdateAction();
        if (c.aimed) {
            EXPECT_EQ(unit->CurrentTarget(), foe);
            EXPECT_EQ(RaftOf(player, unit), player->Rafts[0].get()) << "aiming, not sent";
        } else {
            EXPECT_EQ(unit->CurrentTarget(), nullptr);
            // Position() is measured along the deck, not in the world: the ship lies at x = -100,
            // yet its farther rafts have x = 2 and 4.
            EXPECT_GT(RaftOf(player, unit)->Position().x, 0.0f) << "sent along the deck towards the enemy";
        }
        // The next case builds its ships under the same names and at the same starting point, so
        // this pair has to be gone first. The step gives the destruction a frame to take effect.
        BattleOf(player)->EndBattle(BattleOf(enemy));
        Engine::Object::Destroy(player->gameObject());
        Engine::Object::Destroy(enemy->gameObject());
        Step();
    }
}

TEST_F(StandartCommanderTest, IdleSoldiersWanderAboutTheDeckEverySecond)
{
    // A three-by-three deck: from the middle a push lands on some raft whichever way it goes.
    std::vector<Engine::Vector3> deck;
    // Raft x * 3 + z is at (2x, 0, 2z), so index 4 is x = 1, z = 1: the middle raft at (2, 0, 2).
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z) deck.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
    Core::Ship* ship = MakeNamedShip("P",
                                     {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<Pathfinding::GridRaft>(),
                                      TypeOf<CommanderLog>(), TypeOf<BattleSystem>(), TypeOf<StandartCommander>(),
                                      TypeOf<DeathCount>(), TypeOf<JoinCount>()},
                                     deck);
    SpreadGrid(ship);
    Units::Unit* soldier = MakeUnit(ship->Rafts[4]->WorldPosition());
    ship->GetSystem<Units::UnitSystem>()->AddUnit(soldier, ship->Rafts[4].get());

    int moves = 0;
    const Core::Container* slot = soldier->CurrentContainer();
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        // Compared with the slot last seen, not the first one, so a return to an earlier place
        // counts as another move.
        if (soldier->CurrentContainer() != slot) {
            ++moves;
            slot = soldier->CurrentContainer();
        }
    }
    // 600 frames are ten seconds. Asking for two moves, not ten, leaves room for passes that leave
    // the soldier where it is.
    EXPECT_GE(moves, 2) << "sent somewhere new more than once in ten seconds";
}

TEST_F(StandartCommanderTest, WanderingMovesOnlyIdleSoldiers)
{
    Core::Ship* ship = Commanded("P", true, {0, 0, 0});
    // Raft 1 is the middle of the row, with a raft on either side, so a gun that was wrongly
    // pushed would have somewhere to go.
    Units::StaticUnit* gun = Gun(ship, 1);
    const Core::Container* gunSlot = gun->CurrentContainer();
    // Long enough for the wander passes to come round to the gun many times.
    RunSeconds(6.0f);
    EXPECT_EQ(gun->CurrentContainer(), gunSlot);
}

} // namespace
} // namespace Velk::Battle::Testing
