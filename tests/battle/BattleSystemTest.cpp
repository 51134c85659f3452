#include "BattleFixture.h"

#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "utility/ShipDisplayer.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BattleSystemTest : public BattleFixture {
protected:
    static CommanderLog* Log(const Core::Ship* ship) { return ship->GetSystem<CommanderLog>(); }
    static std::vector<std::string>& Told(const Core::Ship* ship) { return ship->GetSystem<ReciverLog>()->told; }
    static FixedStats* StatsOf(const Core::Ship* ship) { return ship->GetSystem<FixedStats>(); }
};

TEST_F(BattleSystemTest, DetectingShipStartsBothSidesAndBothCommandersTurnAfterTheDelay)
{
    Core::Ship* a = MakeProbeShip("A", true);
    Core::Ship* b = MakeProbeShip("B", false);
    Step();
    const float start = Engine::Time::time();
    BattleOf(a)->StartBattle(BattleOf(b));

    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B"));
    EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));
    EXPECT_THAT(Told(a), ElementsAre("start A>B"));
    EXPECT_THAT(Told(b), ElementsAre("start B>A"));
    for (const Core::Ship* ship : {a, b}) {
        ASSERT_EQ(Log(ship)->calls.size(), 1u);
        EXPECT_EQ(Log(ship)->calls[0].kind, "PreOperate");
        EXPECT_EQ(Log(ship)->calls[0].time, start) << "at once";
    }

    RunSeconds(1.25f);
    EXPECT_EQ(Log(a)->Count("Operate"), 0);
    EXPECT_EQ(Log(b)->Count("Operate"), 0);
    RunSeconds(0.1f);
    for (const Core::Ship* ship : {a, b}) {
        ASSERT_EQ(Log(ship)->Count("Operate"), 1) << NameOf(BattleOf(ship));
        const CommanderLog::Call& turn = Log(ship)->calls.back();
        EXPECT_NEAR(turn.time - start, BattleSystem::c_timeToMove, 1.0f / 60.0f);
        EXPECT_EQ(turn.list.size(), 1u) << "the battle system's own list is passed";
    }
}

TEST_F(BattleSystemTest, TwoDetectingShipsEachStartOnlyTheirOwnSide)
{
    Core::Ship* a = MakeProbeShip("A", true);
    Core::Ship* b = MakeProbeShip("B", true);
    Step();
    BattleOf(a)->StartBattle(BattleOf(b));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B"));
    EXPECT_THAT(BattleOf(b)->BattleList.Count(), 0);
    EXPECT_THAT(Told(b), IsEmpty());
    BattleOf(b)->StartBattle(BattleOf(a));
    EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B")) << "no second entry on A";
}

TEST_F(BattleSystemTest, NoBattleWhenEitherSideIsNotAlive)
{
    for (const bool attackerDead : {true, false}) {
        Core::Ship* a = MakeProbeShip("A", true);
        Core::Ship* b = MakeProbeShip("B", false);
        (attackerDead ? StatsOf(a) : StatsOf(b))->alive = false;
        BattleOf(a)->StartBattle(BattleOf(b));
        EXPECT_EQ(BattleOf(a)->BattleList.Count(), 0) << attackerDead;
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0) << attackerDead;
        EXPECT_THAT(Told(a), IsEmpty());
        EXPECT_THAT(Told(b), IsEmpty());
        EXPECT_THAT(Log(a)->calls, IsEmpty());
    }
}

TEST_F(BattleSystemTest, TwoShipsWithoutDetectionMirrorTheStartOnce)
{
    Core::Ship* a = MakeProbeShip("A", false);
    Core::Ship* b = MakeProbeShip("B", false);
    BattleOf(a)->StartBattle(BattleOf(b));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B"));
    EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));
    EXPECT_THAT(Told(a), ElementsAre("start A>B"));
}

TEST_F(BattleSystemTest, EndingEndsBothSidesOnceAndDisablesOnlyTheLoser)
{
    for (const bool detectorLoses : {false, true}) {
        Core::Ship* a = MakeProbeShip("A", true);
        Core::Ship* b = MakeProbeShip("B", false);
        Step();
        BattleOf(a)->StartBattle(BattleOf(b));
        Core::Ship* loser = detectorLoses ? a : b;
        Core::Ship* winner = detectorLoses ? b : a;
        StatsOf(loser)->health = 0.0f;

        Engine::LogCapture log;
        BattleOf(a)->EndBattle(BattleOf(b));
        EXPECT_EQ(BattleOf(a)->BattleList.Count(), 0);
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0);
        EXPECT_THAT(Told(a), ElementsAre("start A>B", "end A>B"));
        EXPECT_THAT(Told(b), ElementsAre("start B>A", "end B>A"));
        EXPECT_EQ(Log(a)->Count("Operate"), 1) << "the commander re-plans at the end";
        EXPECT_TRUE(Log(a)->calls.back().list.empty());
        EXPECT_EQ(loser->GetSystem<DeathCount>()->told, 1) << "loser disabled, detector lost: " << detectorLoses;
        EXPECT_EQ(winner->GetSystem<DeathCount>()->told, 0) << "winner not disabled";
        EXPECT_EQ(log.Count("End battle"), 2u) << "once per side";

        BattleOf(a)->EndBattle(BattleOf(b));
        BattleOf(b)->EndBattle(BattleOf(a));
        EXPECT_EQ(Told(a).size(), 2u) << "a second end does nothing";
        EXPECT_EQ(Told(b).size(), 2u);
        EXPECT_EQ(log.Count("End battle"), 2u);
        EXPECT_EQ(loser->GetSystem<DeathCount>()->told, 1);
    }
}

TEST_F(BattleSystemTest, TheDelayedTurnStillComesAfterAnEarlyEndWithTheListAsItIsThen)
{
    Core::Ship* a = MakeProbeShip("A", true);
    Core::Ship* b = MakeProbeShip("B", false);
    Core::Ship* c = MakeProbeShip("C", false);
    Step();
    BattleOf(a)->StartBattle(BattleOf(b));
    RunSeconds(0.5f);
    BattleOf(a)->StartBattle(BattleOf(c));
    BattleOf(a)->EndBattle(BattleOf(b));
    RunSeconds(0.85f);
    ASSERT_EQ(Log(a)->Count("Operate"), 2);
    EXPECT_THAT(Log(a)->calls.back().list, ElementsAre("C"));
    RunSeconds(0.5f);
    EXPECT_EQ(Log(a)->Count("Operate"), 3) << "one full turn per start";
}

TEST_F(BattleSystemTest, AShipDestroyedMidBattleLeavesTheOtherSideAbleToEndIt)
{
    Core::Ship* a = MakeProbeShip("A", true);
    Core::Ship* b = MakeProbeShip("B", false);
    Step();
    BattleOf(a)->StartBattle(BattleOf(b));
    // Kept the way a running call would keep it.
    std::shared_ptr<BattleSystem> keptB = BattleOf(b)->shared_from_this();
    Engine::Object::Destroy(b->gameObject());
    Step();
    ASSERT_FALSE(keptB->BattleShip);

    BattleSystemList& list = BattleOf(a)->BattleList;
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], keptB.get()) << "still reachable while somebody holds it";
    EXPECT_FALSE(keptB->IsAlive());

    int cleared = 0;
    Utility::ShipDisplayer::OnClearCheckEvent.AddListener([&] { ++cleared; });
    keptB->EndBattle(BattleOf(a));
    EXPECT_EQ(cleared, 1) << "ending on a gone ship only asks the labels to clear";
    Utility::ShipDisplayer::OnClearCheckEvent.RemoveAllListeners();

    keptB.reset();
    EXPECT_EQ(list[0], nullptr) << "the list no longer reaches the gone ship";
    BattleOf(a)->EndBattle(list.HandleAt(0));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THAT(Told(a), ElementsAre("start A>B", "end A>gone"));
}

TEST_F(BattleSystemTest, EveryBattleSystemIsRegisteredAndGoneShipsDropOut)
{
    Core::Ship* a = MakeProbeShip("A", false);
    Core::Ship* b = MakeProbeShip("B", false);
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("A", "B"));
    Engine::Object::Destroy(a->gameObject());
    Step();
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("gone", "B"));
    MakeProbeShip("C", false);
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("B", "C"));
    (void)b;
}

TEST_F(BattleSystemTest, InitNeedsCrewCommanderAndStatsFirst)
{
    const std::vector<std::vector<const Core::ShipSystemType*>> lists = {
        {TypeOf<FixedStats>(), TypeOf<CommanderLog>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<CommanderLog>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<BattleSystem>(), TypeOf<CommanderLog>()},
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        try {
            MakeShip(lists[i]);
            ADD_FAILURE() << "list " << i << " built";
        } catch (const GameException& e) {
            EXPECT_STREQ(e.what(), "No such system in ship") << i;
        }
    }
}

TEST_F(BattleSystemTest, AFightingShipWithoutReceiversFailsTheBroadcast)
{
    Core::Ship* a = MakeNamedShip("A", {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<CommanderLog>(),
                                        TypeOf<BattleSystem>(), TypeOf<Detector>()});
    Core::Ship* b = MakeProbeShip("B", false);
    try {
        BattleOf(a)->StartBattle(BattleOf(b));
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Now such systems in ship");
    }
}

} // namespace
} // namespace Velk::Battle::Testing
