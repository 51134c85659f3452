/*
 * Boards units that already hang under a ship as its children, and counts the outcome through the
 * ship's connect and refusal feedback. Each unit gets one try at one raft, so a full raft means a
 * refusal even when another has room. The boarding runs by itself on the component's first frame,
 * or at once when a test calls AddToShipUnits.
 */
#include "UnitsFixture.h"

#include "core/Container.h"
#include "platform/core/GameException.h"
#include "units/StartUnitsToShip.h"

#include <gmock/gmock.h>

namespace Velk::Units::Testing {
namespace {

class StartUnitsToShipTest : public UnitsFixture {};

TEST_F(StartUnitsToShipTest, BoardsTheCarriedUnitsOnItsFirstFrameWhileTheirRaftHasRoom)
{
    Core::Ship* ship = MakeCrewShip({{0, 0, 0}});
    ship->gameObject()->AddComponent<StartUnitsToShip>();
    std::vector<Infantry*> carried;
    for (int i = 0; i < 6; ++i) carried.push_back(MakeUnit({0.1f * static_cast<float>(i), 0, 0}, ship->gameObject()));
    Infantry* inactive = MakeUnit({}, ship->gameObject());
    inactive->gameObject()->SetActive(false);
    Step();

    // One raft of four slots: the first four in scene order board, the rest are turned away.
    std::vector<Engine::Ref<Unit>> expected(carried.begin(), carried.begin() + 4);
    EXPECT_EQ(Crew(ship)->Units, expected);
    EXPECT_FALSE(carried[4]->IsInit());
    EXPECT_FALSE(carried[5]->IsInit());
    EXPECT_FALSE(inactive->IsInit());
    EXPECT_EQ(Feedback(ship)->connects, 4);
    // With the four connects this accounts for all six active units, so the inactive one was not
    // even tried.
    EXPECT_EQ(Feedback(ship)->refusals, 2);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(carried[static_cast<std::size_t>(i)]->LocalPosition().y, 0.5f) << i;
}

TEST_F(StartUnitsToShipTest, EachUnitTriesOnlyTheRaftItDrew)
{
    Core::Ship* ship = MakeCrewShip({{0, 0, 0}, {2, 0, 0}});
    // Raft 0 is left without slots, so whoever draws it is refused.
    KeepSlots(ship->Rafts[0].get(), 0);
    std::vector<Unit*> units;
    for (int i = 0; i < 8; ++i) units.push_back(MakeUnit({}, ship->gameObject()));
    Step();
    // Added after the step, with no frame following, so only the direct call below boards anybody.
    auto* starter = ship->gameObject()->AddComponent<StartUnitsToShip>();
    starter->AddToShipUnits(units);
    // Nobody is moved to the raft with room after drawing the full one.
    const int boarded = static_cast<int>(Crew(ship)->Units.size());
    EXPECT_EQ(boarded, Feedback(ship)->connects);
    EXPECT_EQ(boarded + Feedback(ship)->refusals, 8);
    // Certain whatever the draw: eight units compete for the four slots of raft 1.
    EXPECT_GT(Feedback(ship)->refusals, 0);
    EXPECT_GT(boarded, 0);
    const Core::Container* roomy = ship->Rafts[1]->Containers.data();
    for (const auto& unit : Crew(ship)->Units) {
        const Core::Container* slot = unit->CurrentContainer();
        // A raft's slots lie side by side in memory, so the address alone tells whose slot it is.
        EXPECT_TRUE(slot >= roomy && slot < roomy + 4);
    }
}

TEST_F(StartUnitsToShipTest, AShipWithoutRaftsCannotTakeItsUnits)
{
    Core::Ship* ship = MakeCrewShip({});
    MakeUnit({}, ship->gameObject());
    auto* starter = ship->gameObject()->AddComponent<StartUnitsToShip>();
    try {
        starter->AddToShipUnits(ship->GetComponentsInChildren<Unit>());
        ADD_FAILURE() << "expected an error";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Try to add unit to empty ship");
    }
}

} // namespace
} // namespace Velk::Units::Testing
