/*
 * Exercises a detector that starts battles when rafts of two ships touch and ends them by polling.
 * A contact pushes the ships apart, locks their steering and enters the battle in the detector's
 * own list as well as in both ships' battle systems. Later checks look at one entry per step, end
 * the battle if either side is dead and disable the loser. The tests report contacts and run
 * checks by hand, or step the engine where the timing matters.
 */
#include "BattleFixture.h"

#include "battle/LockableBattleSystem.h"
#include "core/MovementSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/physics/Rigidbody.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

using ::testing::ElementsAre;

class LockableBattleSystemTest : public BattleFixture {
protected:
    // Only a detecting ship can be handed a contact; its opponent needs no detector, since the one
    // contact starts the battle on both sides.
    Core::Ship* Fighter(const std::string& name, bool detecting, const Engine::Vector3& position)
    {
        std::vector<const Core::ShipSystemType*> systems = {
            TypeOf<Core::MovementSystem>(), TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(),
            TypeOf<CommanderLog>(),         TypeOf<BattleSystem>(),      TypeOf<ReciverLog>(),
            TypeOf<DeathCount>()};
        if (detecting) systems.push_back(TypeOf<LockableBattleSystem>());
        return MakeNamedShip(name, systems, {{0, 0, 0}, {2, 0, 0}}, position, true);
    }
    static LockableBattleSystem* Detection(const Core::Ship* ship) { return ship->GetSystem<LockableBattleSystem>(); }
    static Engine::Vector3 Velocity(const Core::Ship* ship)
    {
        return ship->GetComponent<Engine::Rigidbody>()->velocity();
    }
    // Only the life flag changes. The ship keeps its place in the lists, and its death is not
    // counted, until a check comes across it.
    static void Kill(const Core::Ship* ship) { ship->GetSystem<FixedStats>()->alive = false; }
};

TEST_F(LockableBattleSystemTest, ContactStopsBothShipsPushesThemApartAndStartsBothSides)
{
    Core::Ship* a = Fighter("A", true, {0, 0, 0});
    Core::Ship* b = Fighter("B", false, {3, 0, 4});
    Step();
    Detection(a)->ConnectRaftAction(a->Rafts[1].get(), b->Rafts[0].get());

    // The direction runs between the ships' positions, not between the rafts that touched: (-3, 0,
    // -4) has length 5, so d is (-0.6, 0, -0.8). B leaves at (1.8, 0, 2.4) and A at the opposite
    // velocity.
    const Engine::Vector3 d = Engine::Vector3(-3, 0, -4).normalized();
    EXPECT_EQ(Velocity(b), -3.0f * d);
    EXPECT_EQ(Velocity(a), 3.0f * d);
    EXPECT_FALSE(a->GetSystem<Core::MovementSystem>()->Enable());
    EXPECT_FALSE(b->GetSystem<Core::MovementSystem>()->Enable());
    EXPECT_THAT(Names(Detection(a)->BattleList), ElementsAre("B"));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("B"));
    EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));

    // A second contact with the same enemy changes nothing.
    b->GetComponent<Engine::Rigidbody>()->SetVelocity({});
    // B's velocity was set to zero just before, so a repeated push would show. Different rafts are
    // used because the enemy ship, not the pair of rafts, decides whether the contact is new.
    Detection(a)->ConnectRaftAction(a->Rafts[0].get(), b->Rafts[1].get());
    EXPECT_EQ(Velocity(b), Engine::Vector3::zero()) << "no second push";
    EXPECT_EQ(Detection(a)->BattleList.Count(), 1);
}

TEST_F(LockableBattleSystemTest, ContactWithAWreckOrWhileGoingDownLocksNoSteering)
{
    // Whichever side is dead, no battle can start, so nothing would ever give the steering back.
    for (const bool deadIsTheEnemy : {true, false}) {
        SCOPED_TRACE(deadIsTheEnemy ? "the enemy is a wreck" : "this ship is going down");
        Core::Ship* a = Fighter("A", true, {0, 0, 0});
        Core::Ship* b = Fighter("B", false, {3, 0, 4});
        Step();
        Kill(deadIsTheEnemy ? b : a);
        Detection(a)->ConnectRaftAction(a->Rafts[1].get(), b->Rafts[0].get());
        EXPECT_TRUE(a->GetSystem<Core::MovementSystem>()->Enable());
        EXPECT_TRUE(b->GetSystem<Core::MovementSystem>()->Enable());
        EXPECT_EQ(Velocity(b), Engine::Vector3::zero()) << "no push";
        EXPECT_EQ(Detection(a)->BattleList.Count(), 0);
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0);
        // The next pair is built at the same positions, so this one has to be gone first; the step
        // lets the destruction take effect.
        Engine::Object::Destroy(a->gameObject());
        Engine::Object::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(LockableBattleSystemTest, OwnRaftsAndFreeRaftsStartNothingAndAShipThatCannotFightIsAnError)
{
    Core::Ship* a = Fighter("A", true, {0, 0, 0});
    Step();
    Detection(a)->ConnectRaftAction(a->Rafts[0].get(), a->Rafts[1].get());
    // A raft that belongs to no ship has nobody to fight, so the contact is ignored and is not an
    // error.
    Detection(a)->ConnectRaftAction(a->Rafts[0].get(), MakeRaft({2, 0, 2}));
    EXPECT_EQ(Detection(a)->BattleList.Count(), 0);
    EXPECT_TRUE(a->GetSystem<Core::MovementSystem>()->Enable());

    // This ship can move but has no battle system, and looking that up is what throws.
    Core::Ship* peaceful = MakeNamedShip("P", {TypeOf<Core::MovementSystem>()}, {{0, 0, 0}}, {5, 0, 0}, true);
    try {
        Detection(a)->ConnectRaftAction(a->Rafts[1].get(), peaceful->Rafts[0].get());
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

TEST_F(LockableBattleSystemTest, OneBattleIsExaminedPerStepCyclingThroughTheList)
{
    Core::Ship* a = Fighter("A", true, {0, 0, 0});
    Core::Ship* b = Fighter("B", false, {10, 0, 0});
    Core::Ship* c = Fighter("C", false, {0, 0, 10});
    Core::Ship* d = Fighter("D", false, {-10, 0, 0});
    Step();
    // The list order becomes B, C, D. The first check moves the cursor on before looking, so it
    // begins with C and reaches B last.
    for (Core::Ship* enemy : {b, c, d}) Detection(a)->ConnectRaftAction(a->Rafts[0].get(), enemy->Rafts[0].get());
    LockableBattleSystem* detection = Detection(a);

    // The cursor has examined C, D, then B: B is next examined three checks later.
    for (int i = 0; i < 3; ++i) detection->OldBattleCheck();
    Kill(b);
    for (int i = 0; i < 2; ++i) detection->OldBattleCheck();
    EXPECT_EQ(detection->BattleList.Count(), 3) << "B not examined yet";
    // The two checks before this one went to C and D, which are alive. This third one comes round
    // to B, and the battle leaves the detector's list and A's battle system together.
    detection->OldBattleCheck();
    EXPECT_THAT(Names(detection->BattleList), ElementsAre("C", "D"));
    EXPECT_THAT(Names(BattleOf(a)->BattleList), ElementsAre("C", "D"));
    EXPECT_EQ(b->GetSystem<DeathCount>()->told, 1) << "the loser is disabled";

    // Both left die at once: one ends per check, the cursor carrying on modulo the shorter list.
    Kill(c);
    Kill(d);
    // One check ends at most one battle even though both enemies are dead, so two calls are
    // needed. A survives them all and is never told of a death.
    detection->OldBattleCheck();
    EXPECT_EQ(detection->BattleList.Count(), 1);
    detection->OldBattleCheck();
    EXPECT_EQ(detection->BattleList.Count(), 0);
    EXPECT_EQ(a->GetSystem<DeathCount>()->told, 0);
}

TEST_F(LockableBattleSystemTest, ASingleBattleEndsAtTheFirstStepAfterEitherSideDies)
{
    for (const bool detectorDies : {false, true}) {
        // Each pair in its own patch of sea, touching each other only.
        const Engine::Vector3 patch(0, 0, detectorDies ? 50.0f : 0.0f);
        Core::Ship* a = Fighter("A", true, patch);
        Core::Ship* b = Fighter("B", false, patch + Engine::Vector3(3, 0, 0));
        Step();
        Detection(a)->ConnectRaftAction(a->Rafts[1].get(), b->Rafts[0].get());
        Step(1, 0.02f);
        EXPECT_EQ(Detection(a)->BattleList.Count(), 1);
        Kill(detectorDies ? a : b);
        // With a single entry the cursor can land nowhere else, so one step is enough to notice
        // the death.
        Step(1, 0.02f);
        EXPECT_EQ(Detection(a)->BattleList.Count(), 0) << detectorDies;
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0) << detectorDies;
        // Only the side that died is disabled, and only once, whether or not it is the one that
        // carries the detector.
        EXPECT_EQ((detectorDies ? a : b)->GetSystem<DeathCount>()->told, 1);
        EXPECT_EQ((detectorDies ? b : a)->GetSystem<DeathCount>()->told, 0);
    }
}

TEST_F(LockableBattleSystemTest, DisablingTheDetectorEndsEveryBattleOnBothSides)
{
    Core::Ship* a = Fighter("A", true, {0, 0, 0});
    Core::Ship* b = Fighter("B", false, {10, 0, 0});
    Core::Ship* c = Fighter("C", false, {-10, 0, 0});
    Step();
    Detection(a)->ConnectRaftAction(a->Rafts[0].get(), b->Rafts[0].get());
    Detection(a)->ConnectRaftAction(a->Rafts[0].get(), c->Rafts[0].get());

    Engine::LogCapture log;
    // Disabling goes through A's battle system, which ends both fights and empties the lists on
    // either side, logging once for each.
    a->Disable();
    EXPECT_EQ(log.Count("End battle bc death"), 2u);
    EXPECT_EQ(BattleOf(a)->BattleList.Count(), 0);
    EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0);
    EXPECT_EQ(BattleOf(c)->BattleList.Count(), 0);
    EXPECT_THAT(b->GetSystem<ReciverLog>()->told, ElementsAre("start B>A", "end B>A"));
    EXPECT_THAT(Names(Detection(a)->BattleList), ElementsAre("B", "C")) << "the detector's own list is kept";
    Kill(b);
    // B is dead and still in the detector's list, so an active detector could drop it here. The
    // count staying at 2 shows that the update does nothing.
    Detection(a)->SystemUpdateAction();
    EXPECT_EQ(Detection(a)->BattleList.Count(), 2) << "a disabled detector checks nothing";
}

} // namespace
} // namespace Velk::Battle::Testing
