/*
 * Exercises battles at two levels. The first tests call StartBattle and EndBattle directly on
 * probe ships and read what the commanders, receivers and disable probes recorded, which pins down
 * mirroring between the two sides, call order, delayed turns and destroyed ships. The last test
 * loads authored ships, lets them collide and checks the whole fight frame by frame over several
 * random seeds. The battle registry, the order log and the movement settings are static, so tests
 * that depend on them reset them or count on a fresh fixture.
 */
#include "BattleFixture.h"

#include "battle/CountStats.h"
#include "core/GenericAI.h"
#include "core/MovementSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/GameException.h"
#include "utility/ShipDisplayer.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Velk::Battle::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Everything the order probes see, across both ships of a battle.
std::vector<std::string> order;

// The label is a template argument so that one body yields two distinct types. Systems are
// registered and looked up by type, so a single class with a label field could not stand on a ship
// as two separate receivers.
template <const char* Label>
class OrderReciver : public Core::AbstractShipSystem, public IBattleStartReciver, public IBattleEndReciver {
public:
    void BattleStart(BattleSystem* self, BattleSystem* enemy) override
    {
        order.push_back(std::string("start ") + Label + " " + NameOf(self) + ">" + NameOf(enemy));
    }
    void BattleEnd(BattleSystem* self, BattleSystem* enemy) override
    {
        order.push_back(std::string("end ") + Label + " " + NameOf(self) + ">" + NameOf(enemy));
    }
};
// These are named arrays because a string literal cannot be a template argument of pointer type;
// the argument must be an object with static storage.
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

class OrderCommander : public Core::AbstractShipSystem, public ICommander {
public:
    void Operate(BattleSystem* self, BattleSystemList&) override { order.push_back("operate " + NameOf(self)); }
    void PreOperate(BattleSystem* self, BattleSystemList&) override { order.push_back("plan " + NameOf(self)); }
};

class OrderDeath : public Core::AbstractShipSystem, public Core::IDisableSystem {
public:
    // DisableShip is given no argument, so the ship's name is found through its battle system. The
    // probe therefore works only on a ship that carries one.
    void DisableShip() override { order.push_back("disable " + NameOf(_systemConsumer->GetSystem<BattleSystem>())); }
};

} // namespace
} // namespace Velk::Battle::Testing

// Registered at global scope after the namespaces close. The types sit in an unnamed namespace,
// yet the qualified names still resolve because this is the same translation unit.
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::OrderReciver<Velk::Battle::Testing::kFirst>, "Velk.Tests.OrderFirst", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::OrderReciver<Velk::Battle::Testing::kSecond>, "Velk.Tests.OrderSecond", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::OrderCommander, "Velk.Tests.OrderCommander", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Battle::Testing::OrderDeath, "Velk.Tests.OrderDeath", "Velk.Tests");

namespace Velk::Battle::Testing {
namespace {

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
        // Exact equality is right here: no frame has run since the start was noted, so the clock
        // cannot have moved.
        EXPECT_EQ(Log(ship)->calls[0].time, start) << "at once";
    }

    // The two runs bracket the delay: no turn by 1.25 s, exactly one by 1.35 s. The frame of
    // tolerance further down covers a turn that falls due between two frames.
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
    // B's own start now adds A to B's list. A already lists B, so the call must leave A's side
    // alone.
    BattleOf(b)->StartBattle(BattleOf(a));
    EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B")) << "no second entry on A";
}

TEST_F(BattleSystemTest, NoBattleWhenEitherSideIsNotAlive)
{
    // The ships of the first pass are still in the scene during the second, but each pass looks
    // only at its own pair. The refusal must come before anything is recorded: no list entry, no
    // notice and no PreOperate.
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

// With no detector on either ship, one call on A still fills both lists. A must be told just once,
// so a start mirrored back from B may not count as a new battle.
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
        // The loser is marked by health alone, which makes FixedStats::IsAlive false. It has to be
        // set before EndBattle, because the ending decides from it which ship to disable.
        StatsOf(loser)->health = 0.0f;

        Engine::LogCapture log;
        BattleOf(a)->EndBattle(BattleOf(b));
        EXPECT_EQ(BattleOf(a)->BattleList.Count(), 0);
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0);
        EXPECT_THAT(Told(a), ElementsAre("start A>B", "end A>B"));
        EXPECT_THAT(Told(b), ElementsAre("start B>A", "end B>A"));
        // No time has passed since the start, so the delayed turn is still pending and this one
        // Operate can only come from the ending. Its list is empty, which shows that the enemy is
        // removed before the commander is called.
        EXPECT_EQ(Log(a)->Count("Operate"), 1) << "the commander re-plans at the end";
        EXPECT_TRUE(Log(a)->calls.back().list.empty());
        EXPECT_EQ(loser->GetSystem<DeathCount>()->told, 1) << "loser disabled, detector lost: " << detectorLoses;
        EXPECT_EQ(winner->GetSystem<DeathCount>()->told, 0) << "winner not disabled";
        EXPECT_EQ(log.Count("End battle"), 2u) << "once per side";

        // The end is repeated from both sides, since either may report it. With the lists already
        // empty, neither call may notify, log or disable again.
        BattleOf(a)->EndBattle(BattleOf(b));
        BattleOf(b)->EndBattle(BattleOf(a));
        EXPECT_EQ(Told(a).size(), 2u) << "a second end does nothing";
        EXPECT_EQ(Told(b).size(), 2u);
        EXPECT_EQ(log.Count("End battle"), 2u);
        EXPECT_EQ(loser->GetSystem<DeathCount>()->told, 1);
    }
}

TEST_F(BattleSystemTest, ReceiversRunInOrderOnBothSidesAndTheLoserIsDisabledLast)
{
    for (const bool detectorLoses : {false, true}) {
        std::vector<Core::Ship*> ships;
        for (const bool detecting : {true, false}) {
            std::vector<const Core::ShipSystemType*> systems = {
                TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<OrderCommander>(), TypeOf<BattleSystem>(),
                TypeOf<OrderReciver<kFirst>>(), TypeOf<OrderReciver<kSecond>>(), TypeOf<OrderDeath>()};
            if (detecting) systems.push_back(TypeOf<Detector>());
            ships.push_back(MakeNamedShip(detecting ? "A" : "B", systems));
        }
        Step(); // a ship can be disabled only once it has started
        order.clear();
        BattleOf(ships[0])->StartBattle(BattleOf(ships[1]));
        // One side finishes completely before the other begins. The plan follows both receivers
        // although the commander stands before them in the systems list, so this order comes from
        // the battle system and not from the list.
        EXPECT_THAT(order, ElementsAre("start first A>B", "start second A>B", "plan A", "start first B>A",
                                       "start second B>A", "plan B"));

        StatsOf(ships[detectorLoses ? 0 : 1])->health = 0.0f;
        order.clear();
        BattleOf(ships[0])->EndBattle(BattleOf(ships[1]));
        // The disabling comes last even when A, whose side ends first, is the loser: "disable A"
        // waits until B's receivers and commander have run, so they still deal with a ship that
        // has not been disabled.
        if (detectorLoses)
            EXPECT_THAT(order, ElementsAre("end first A>B", "end second A>B", "operate A", "end first B>A",
                                           "end second B>A", "operate B", "disable A"));
        else
            EXPECT_THAT(order, ElementsAre("end first A>B", "end second A>B", "operate A", "end first B>A",
                                           "end second B>A", "operate B", "disable B"));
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
    // The clock is at 1.35 s. One Operate came from ending B at 0.5 s and one from the delayed
    // turn of the start at 0 s, which was not cancelled. That turn sees only C because the list is
    // read when it runs, not when it was scheduled.
    ASSERT_EQ(Log(a)->Count("Operate"), 2);
    EXPECT_THAT(Log(a)->calls.back().list, ElementsAre("C"));
    // The start against C at 0.5 s has its turn due about 1.8 s, and this run reaches 1.85 s,
    // which gives the third call.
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
    // Destruction takes effect during the next step. The shared pointer keeps the battle system
    // object itself alive past that, so the test can look at a system whose ship is gone.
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
    // The listener captures a local by reference and the event is static, so leaving it attached
    // would let a later event write to a dead variable.
    Utility::ShipDisplayer::OnClearCheckEvent.RemoveAllListeners();

    keptB.reset();
    EXPECT_EQ(list[0], nullptr) << "the list no longer reaches the gone ship";
    // The list does not own its entries: once the last shared pointer is dropped, the slot reads
    // as null but still counts. A null pointer could not say which entry to end, so the handle
    // from the slot is passed instead.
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
    // A destroyed ship keeps its slot in the registry until another ship registers. Creating C
    // then drops it, so code walking the registry between those moments must expect dead entries.
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("gone", "B"));
    MakeProbeShip("C", false);
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("B", "C"));
    (void)b;
}

TEST_F(BattleSystemTest, InitNeedsCrewCommanderAndStatsFirst)
{
    // The first three lists leave out the crew, the commander and the stats in turn. The fourth
    // has all of them but puts the commander after the battle system, which must fail just the
    // same.
    const std::vector<std::vector<const Core::ShipSystemType*>> lists = {
        {TypeOf<FixedStats>(), TypeOf<CommanderLog>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<CommanderLog>(), TypeOf<BattleSystem>()},
        {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<BattleSystem>(), TypeOf<CommanderLog>()},
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        try {
            MakeShip(lists[i]);
            // This records a failure without leaving the test, so the remaining lists are still
            // tried.
            ADD_FAILURE() << "list " << i << " built";
        } catch (const GameException& e) {
            EXPECT_STREQ(e.what(), "No such system in ship") << i;
        }
    }
}

// A has everything that initialisation needs but no start receiver, so it builds and fails only
// when the battle starts. The message differs from that of a missing single system, which tells
// the two lookups apart.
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

// ---------------------------------------------------------------------------------------------
// Whole fights, headless, on the authored ships: contact detection, commanders, stats, effects,
// scattering and sinking together.

namespace Velk::Battle::Testing {
namespace {

class BattleFightTest : public BattleFixture {
protected:
    // A fresh sea for each seeded run.
    void FreshSea(unsigned seed)
    {
        // The loop was built on the scene by reference, so it goes first. The registry is cleared
        // once the old ships are gone, and the clock and random state are reset before the new
        // scene exists, so each seed begins from the same state.
        loop.reset();
        scene.reset();
        BattleSystem::ShipsBattleSystem.Clear();
        Engine::Time::Reset();
        Engine::Random::InitState(seed);
        scene = std::make_unique<Engine::Scene>();
        loop = std::make_unique<Engine::EngineLoop>(*scene);
        Core::MovementSystem::GlobalLock = false;
        Core::MovementSystem::AreaSize = 100.0f;
        // Enemies hold still so that the player's approach is the same every run.
        AI::GenericAI::Move = false;
    }
    static Engine::GameObject* Spawn(const char* path, const Engine::Vector3& at)
    {
        return Engine::Instantiate(Engine::Resources::LoadTemplate(path), at, Engine::Quaternion::identity());
    }
    static void BoardSoldiers(Core::Ship* ship, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* soldier = Spawn("Units/Soldier", ship->WorldPosition())->GetComponent<Units::Unit>();
            ASSERT_TRUE(soldier->TryConnectTo(ship->GetSystem<Units::UnitSystem>(), ship->Rafts[0].get(), true));
        }
    }
    // Health lost so far against units sacrificed for it: one unit for every 5 (strictly more)
    // lost, the excess over each 5 dropped.
    static void ExpectUnitPerFiveHealth(const Core::Ship* ship, float startHealth, int startCrew, const char* who, float at)
    {
        const auto* crew = ship->GetSystem<Units::UnitSystem>();
        const auto* stats = ship->GetSystem<CountStats>();
        const int deaths = static_cast<int>(crew->DeadUnits.size());
        // Units alive plus units dead, less the starting crew, gives those who joined since. Each
        // of them brought health along, which has to be added to the starting value or the loss
        // would come out too small.
        const int joined = static_cast<int>(crew->Units.size()) + deaths - startCrew;
        const float lost = startHealth + CountStats::kUnitShare * static_cast<float>(joined) - stats->Healty();
        // With a share of 5, a start of 20 and a crew of 4, health 12 after one death means 8
        // lost. The death accounts for 5, which is not more than 8, and the remaining 3 is below
        // the next share. The upper slack grows with each death because the excess dropped each
        // time adds up.
        EXPECT_LE(CountStats::kUnitShare * static_cast<float>(deaths), lost + 1e-3f) << who << " at " << at;
        EXPECT_LE(lost - CountStats::kUnitShare * static_cast<float>(deaths), CountStats::kUnitShare + 0.1f * (deaths + 1))
            << who << " at " << at;
    }

};

TEST_F(BattleFightTest, TheStrongerShipWinsAndTheLoserScattersSinksAndLosesItsCrew)
{
    int freed = 0;
    int hidden = 0;
    for (const unsigned seed : {1u, 7u, 42u, 2024u, 99991u}) {
        SCOPED_TRACE(seed);
        FreshSea(seed);
        Core::Ship* player = Spawn("Ships/PlayerShip", {-5, 0, 1})->GetComponent<Core::Ship>();
        Core::Ship* enemy = Spawn("Ships/EnemyShip", {0, 0, 0})->GetComponent<Core::Ship>();
        Step(); // first frames: rafts live, template soldiers aboard
        BoardSoldiers(player, 2);
        // The enemy has grown to four rafts.
        const Engine::Vector3 joins[][2] = {{{2.3f, 0, 0}, {0, 0, 0}}, {{0, 0, 2.3f}, {0, 0, 0}}, {{2.3f, 0, 2.3f}, {2, 0, 0}}};
        // The order matters: the enemy starts with a single raft, and the third join touches the
        // raft at {2, 0, 0}, which is there only after the first join.
        for (int i = 0; i < 3; ++i) {
            auto* debris = Spawn("Rafts/Raft", joins[i][0])->GetComponent<Core::Raft>();
            Core::Raft* touched = nullptr;
            for (const auto& raft : enemy->Rafts)
                if (raft->Position() == joins[i][1]) touched = raft.get();
            ASSERT_NE(touched, nullptr);
            enemy->OnRaftConnect(touched, debris);
        }
        RunSeconds(0.5f); // the join pops settle
        ASSERT_EQ(enemy->Rafts.size(), 4u);
        ASSERT_EQ(player->GetSystem<Units::UnitSystem>()->Units.size(), 4u);
        ASSERT_EQ(enemy->GetSystem<Units::UnitSystem>()->Units.size(), 2u);
        // Copied before the fight, because the live list is empty once the ship has lost and could
        // not show who must be among the dead.
        const std::vector<Engine::Ref<Units::Unit>> enemyCrew = enemy->GetSystem<Units::UnitSystem>()->Units;
        auto* playerStats = player->GetSystem<CountStats>();
        auto* enemyStats = enemy->GetSystem<CountStats>();
        ASSERT_FLOAT_EQ(playerStats->Healty(), 20.0f);
        ASSERT_FLOAT_EQ(enemyStats->Healty(), 10.0f);

        auto* playerMove = player->GetSystem<Core::MovementSystem>();
        auto* enemyMove = enemy->GetSystem<Core::MovementSystem>();
        playerMove->SetDirection({1, 0, 0});

        float contact = -1.0f;
        float contactGap = 0.0f;
        float firstLoss = -1.0f;
        float end = -1.0f;
        const float frame = 1.0f / 60.0f;
        // At most 900 frames, or 15 s of game time. If the ships never meet or never finish, the
        // loop still ends and the assertions after it report which of the two happened.
        for (int f = 0; f < 60 * 15 && end < 0.0f; ++f) {
            Step();
            const float now = Engine::Time::time();
            const bool fighting = !BattleOf(player)->BattleList.Empty();
            if (contact < 0.0f && fighting) {
                contact = now;
                contactGap = (enemy->WorldPosition() - player->WorldPosition()).magnitude();
                EXPECT_FALSE(playerMove->Enable());
                EXPECT_FALSE(enemyMove->Enable());
                EXPECT_TRUE(Core::MovementSystem::GlobalLock);
                EXPECT_LT(player->GetComponent<Engine::Rigidbody>()->velocity().x, 0.0f) << "pushed apart";
                EXPECT_GT(enemy->GetComponent<Engine::Rigidbody>()->velocity().x, 0.0f) << "pushed apart";
                EXPECT_THAT(Names(BattleOf(enemy)->BattleList), ElementsAre("Player"));
                playerMove->SetDirection({}); // the stick let go
            }
            if (contact >= 0.0f && firstLoss < 0.0f && playerStats->Healty() < 20.0f) firstLoss = now;
            // The window is one frame wide, so the distance is compared once, half a second after
            // contact, and not on every later frame.
            if (contact >= 0.0f && now - contact > 0.5f && now - contact < 0.5f + frame) {
                EXPECT_GT((enemy->WorldPosition() - player->WorldPosition()).magnitude(), contactGap + 0.3f) << "drift apart";
            }
            if (contact >= 0.0f) {
                // The player is checked on the final frame too, the enemy only while fighting:
                // when it loses, its whole crew dies with the ship, and those deaths have no
                // matching loss of health.
                ExpectUnitPerFiveHealth(player, 20.0f, 4, "player", now);
                if (fighting) ExpectUnitPerFiveHealth(enemy, 10.0f, 2, "enemy", now);
            }
            if (contact >= 0.0f && !fighting) end = now;
        }
        ASSERT_GE(contact, 0.0f) << "the ships met";
        ASSERT_GE(end, 0.0f) << "the battle ended";
        // Contact and loss are both seen only after a step, hence the slack of a frame or two. If
        // no loss was ever seen, firstLoss is still -1 and the lower bound fails.
        EXPECT_GE(firstLoss - contact, BattleSystem::c_timeToMove - frame) << "no damage before the commander's turn";
        EXPECT_LE(firstLoss - contact, BattleSystem::c_timeToMove + 2 * frame);

        EXPECT_TRUE(BattleOf(player)->IsAlive()) << "the stronger ship wins";
        EXPECT_FALSE(BattleOf(enemy)->IsAlive());
        EXPECT_TRUE(BattleOf(enemy)->BattleList.Empty());
        EXPECT_TRUE(playerMove->Enable()) << "the winner sails again";
        EXPECT_FALSE(Core::MovementSystem::GlobalLock);

        for (const auto& ref : enemy->Rafts) {
            const Core::Raft* raft = ref.get();
            const bool isFreed = raft->gameObject()->activeSelf() && raft->transform()->parent() == nullptr && !raft->IsInit();
            const bool isHidden = !raft->gameObject()->activeSelf();
            // A raft cannot be both, since one case needs it active and the other inactive. What
            // this catches is a raft that is neither, such as one still attached to the sunken
            // hull.
            EXPECT_NE(isFreed, isHidden) << "each raft floats off or vanishes";
            freed += isFreed ? 1 : 0;
            hidden += isHidden ? 1 : 0;
        }
        const auto* enemyUnits = enemy->GetSystem<Units::UnitSystem>();
        EXPECT_TRUE(enemyUnits->Units.empty()) << "the crew dies with its ship";
        for (const auto& unit : enemyCrew)
            EXPECT_NE(std::find(enemyUnits->DeadUnits.begin(), enemyUnits->DeadUnits.end(), unit), enemyUnits->DeadUnits.end());

        RunSeconds(5.0f);
        const float depth = enemy->WorldPosition().y;
        EXPECT_LT(depth, -2.7f) << "the hull sinks";
        EXPECT_EQ(enemy->GetComponent<Engine::Rigidbody>()->constraints(), Engine::RigidbodyConstraints::FreezeAll);
        RunSeconds(1.0f);
        // Exact equality holds because the body is frozen by now; a hull still sinking would
        // change height within this second.
        EXPECT_EQ(enemy->WorldPosition().y, depth) << "and stays there";
        EXPECT_TRUE(BattleOf(player)->IsAlive());
    }
    // Five seeds with four rafts each give 20 rafts in all. The totals are taken over all seeds
    // because a single fight could free or hide all four by chance.
    EXPECT_GT(freed, 4) << "about half the rafts float off";
    EXPECT_GT(hidden, 4) << "the rest vanish";
}

} // namespace
} // namespace Velk::Battle::Testing
