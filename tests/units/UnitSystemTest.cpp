/*
 * Exercises the crew system of a ship: who may board, what joining changes on the unit, and what
 * happens to the lists when members die or vanish. Units get in through TryConnectTo, which can
 * refuse them, or straight through AddUnit. The fixture puts CountingFeedback and JoinLog on the
 * same ship, and they record what the crew system announces. Tests that need a certain kind of
 * death call ArrangeDeath first, since a random draw decides whether a soldier falls overboard.
 */
#include "UnitsFixture.h"

#include "core/Container.h"
#include "platform/core/GameException.h"

#include <gmock/gmock.h>

namespace Velk::Units::Testing {
namespace {

using ::testing::ElementsAre;

class UnitSystemTest : public UnitsFixture {};

TEST_F(UnitSystemTest, ARaftTakesAUnitExactlyWhileItHasAFreeSlot)
{
    // An accepted boarding is signalled with or without sound, but a refusal only with it: the row
    // {0, false} expects neither a connect nor a refusal.
    const struct {
        std::size_t freeSlots;
        bool useSound;
        bool accepted;
        int connects;
        int refusals;
    } cases[] = {{1, true, true, 1, 0}, {1, false, true, 1, 0}, {0, true, false, 0, 1}, {0, false, false, 0, 0}};
    for (const auto& c : cases) {
        Core::Ship* ship = MakeCrewShip();
        Core::Raft* raft = ship->Rafts[0].get();
        KeepSlots(raft, 1);
        // The raft was cut down to one container, so filling the first leaves no free slot at all.
        if (c.freeSlots == 0) raft->Containers[0].Placable = MakeUnit();
        // No unit is passed, so the answer has to come from the raft's slots alone.
        EXPECT_EQ(Crew(ship)->ConnectPredicator(nullptr, raft, c.useSound), c.accepted);
        EXPECT_EQ(Feedback(ship)->connects, c.connects) << c.freeSlots << c.useSound;
        EXPECT_EQ(Feedback(ship)->refusals, c.refusals) << c.freeSlots << c.useSound;
    }
}

TEST_F(UnitSystemTest, AOneSlotRaftTakesOneOfTwoUnitsTouchingItInTheSameFrame)
{
    Core::Ship* ship = MakeCrewShip();
    Step();
    Core::Raft* raft = ship->Rafts[0].get();
    KeepSlots(raft, 1);
    Infantry* first = MakeUnit({0.5f, 0, 0});
    Infantry* second = MakeUnit({-0.5f, 0, 0});
    // No frame runs between the two calls. The first unit must already hold the slot when its call
    // returns, otherwise the second would be let in as well.
    EXPECT_TRUE(first->TryConnectTo(Crew(ship), raft, true));
    EXPECT_FALSE(second->TryConnectTo(Crew(ship), raft, true));
    EXPECT_THAT(Crew(ship)->Units, ElementsAre(Engine::Ref<Unit>(first)));
    EXPECT_EQ(Feedback(ship)->connects, 1);
    EXPECT_EQ(Feedback(ship)->refusals, 1);
    EXPECT_FALSE(second->IsInit());
    EXPECT_TRUE(second->BoardingTrigger()->enabled()) << "the refused one stays a castaway";
}

TEST_F(UnitSystemTest, AJoiningUnitIsInitialisedParentedSeatedAndAnnounced)
{
    Core::Ship* ship = MakeCrewShip({{0, 0, 0}, {2, 0, 0}}, {10, 0, 0});
    Step();
    Core::Raft* raft = ship->Rafts[1].get();
    Infantry* unit = MakeUnit({12, 0, 1});
    Crew(ship)->AddUnit(unit, raft);

    EXPECT_FALSE(unit->BoardingTrigger()->enabled());
    EXPECT_TRUE(unit->IsInit());
    EXPECT_TRUE(unit->Enable());
    EXPECT_EQ(unit->transform()->parent(), ship->transform());
    // The ship stands at x = 10, so keeping the world position under the new parent means a local
    // position of (2, 0, 1).
    EXPECT_EQ(unit->WorldPosition(), Engine::Vector3(12, 0, 1)) << "the world pose is kept";
    Core::Container* slot = unit->CurrentContainer();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Placable, unit);
    // The slot must lie inside the container array of the raft that was asked for, which rules out
    // a seat on the ship's other raft.
    EXPECT_TRUE(slot >= raft->Containers.data() && slot < raft->Containers.data() + raft->Containers.size());
    // The goal lies at a fixed distance from the slot's place rather than on it, so the distance
    // is compared with the spread and not with zero.
    EXPECT_NEAR((unit->MoveTarget() - (raft->Position() + slot->Offeset)).magnitude(), Unit::kPlaceSpread, 1e-4f);
    EXPECT_THAT(Joins(ship)->joined, ElementsAre(std::make_pair(static_cast<Unit*>(unit), raft)));
}

TEST_F(UnitSystemTest, ADeadShipTakesNobody)
{
    Core::Ship* ship = MakeCrewShip();
    Step();
    // A disabled ship turns AddUnit into a call without effect: the unit is not listed,
    // initialised or parented, and nothing is thrown.
    Crew(ship)->DisableShip();
    Infantry* unit = MakeUnit();
    Crew(ship)->AddUnit(unit, ship->Rafts[0].get());
    EXPECT_TRUE(Crew(ship)->Units.empty());
    EXPECT_FALSE(unit->IsInit());
    EXPECT_EQ(unit->transform()->parent(), nullptr);
}

TEST_F(UnitSystemTest, JoiningAShipWithoutCrewListenersJoinsAndThenFails)
{
    // With only the crew system aboard there is nobody to announce the join to. The error comes
    // after the unit has been listed, so a caller that catches it must not assume the unit was
    // turned away.
    Core::Ship* ship = MakeShip({TypeOf<UnitSystem>()});
    Step();
    Infantry* unit = MakeUnit();
    EXPECT_THROW(Crew(ship)->AddUnit(unit, ship->Rafts[0].get()), GameException);
    EXPECT_EQ(Crew(ship)->Units.size(), 1u);
}

TEST_F(UnitSystemTest, TheDeadMoveToDeadUnits)
{
    Core::Ship* ship = MakeCrewShip();
    Step();
    Infantry* a = MakeUnit();
    Infantry* b = MakeUnit();
    Crew(ship)->AddUnit(a, ship->Rafts[0].get());
    Crew(ship)->AddUnit(b, ship->Rafts[0].get());
    // Settles the draw so that the unit dies for good instead of going overboard.
    ArrangeDeath(false);
    a->Die();
    EXPECT_THAT(Crew(ship)->Units, ElementsAre(Engine::Ref<Unit>(b)));
    EXPECT_THAT(Crew(ship)->DeadUnits, ElementsAre(Engine::Ref<Unit>(a)));
    Crew(ship)->OnUnitDead(MakeUnit());
    EXPECT_EQ(Crew(ship)->Units.size(), 1u) << "a stranger's death removes nobody";
}

TEST_F(UnitSystemTest, ASoldierThatChangedShipsIsMournedByBothCrews)
{
    Core::Ship* first = MakeCrewShip({{0, 0, 0}}, {}, true);
    Core::Ship* second = MakeCrewShip({{0, 0, 0}}, {30, 0, 0}, true);
    Step();
    Infantry* soldier = MakeUnit({0, 0, 0});
    soldier->SetDeadOverlapLayers({"Default"});
    Crew(first)->AddUnit(soldier, first->Rafts[0].get());
    ArrangeDeath(true);
    soldier->Die();
    // The fall takes an unknown number of frames. An enabled boarding trigger marks its end, and
    // the limit of 600 keeps a soldier that never lands from hanging the test.
    for (int i = 0; i < 600 && !soldier->BoardingTrigger()->enabled(); ++i) Step();
    ASSERT_TRUE(soldier->BoardingTrigger()->enabled()) << "landed as a castaway";

    ASSERT_TRUE(soldier->TryConnectTo(Crew(second), second->Rafts[0].get(), true));
    // The second death must be final, as another fall would make the soldier a castaway again.
    ArrangeDeath(false);
    soldier->SetHealty(0.0f);
    EXPECT_THAT(Crew(second)->DeadUnits, ElementsAre(Engine::Ref<Unit>(soldier)));
    // The first crew goes on listening after the soldier has left it. The fall adds one entry and
    // the final death another, so its list holds the same soldier twice while the second crew
    // lists him once.
    EXPECT_THAT(Crew(first)->DeadUnits, ElementsAre(Engine::Ref<Unit>(soldier), Engine::Ref<Unit>(soldier)));
    EXPECT_TRUE(Crew(second)->Units.empty());
}

TEST_F(UnitSystemTest, TheFeedbackSystemIsTheOneTheShipHadWhenTheCrewSystemStarted)
{
    // The crew system looks for feedback when it starts and does not look again. Feedback added
    // later is missed, yet boarding is still allowed and only the signal is lost. JoinLog comes
    // last in both rows, so the place of the feedback is the only difference.
    const struct {
        bool feedbackFirst;
        int connects;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        Core::Ship* ship = c.feedbackFirst
                               ? MakeShip({TypeOf<CountingFeedback>(), TypeOf<UnitSystem>(), TypeOf<JoinLog>()})
                               : MakeShip({TypeOf<UnitSystem>(), TypeOf<CountingFeedback>(), TypeOf<JoinLog>()});
        EXPECT_TRUE(Crew(ship)->ConnectPredicator(nullptr, ship->Rafts[0].get(), true));
        EXPECT_EQ(Feedback(ship)->connects, c.connects);
    }
}

TEST_F(UnitSystemTest, TheLivingCrewCountsTheUnitsStillAboardAndIsZeroForAShipWithoutACrewSystem)
{
    // A ship without a crew system counts as zero here, although touching such a ship to board it
    // is an error.
    EXPECT_EQ(UnitSystem::LivingCrew(*MakeShip({})), 0);
    Core::Ship* ship = MakeCrewShip();
    Step();
    Unit* first = MakeUnit();
    Crew(ship)->AddUnit(first, ship->Rafts[0].get());
    Crew(ship)->AddUnit(MakeUnit(), ship->Rafts[0].get());
    EXPECT_EQ(UnitSystem::LivingCrew(*ship), 2);
    // A unit destroyed without dying stays listed as null and no longer counts.
    Engine::Object::Destroy(first->gameObject());
    // The destruction has to take effect before the list entry reads as null.
    Step();
    ASSERT_EQ(Crew(ship)->Units.size(), 2u);
    EXPECT_EQ(UnitSystem::LivingCrew(*ship), 1);
}

} // namespace
} // namespace Velk::Units::Testing
