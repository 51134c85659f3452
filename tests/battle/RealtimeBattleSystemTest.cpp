/*
 * Exercises a detector that finds enemies by distance, using the registry of battle systems shared
 * by all ships. Every update can look at one registry entry for a new battle and at one running
 * battle to see whether it should end. Both searches keep a cursor, so the outcome depends on the
 * order in which ships register and on how many updates have run.
 */
#include "BattleFixture.h"

#include "battle/RealtimeBattleSystem.h"
#include "platform/core/Transform.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

using ::testing::ElementsAre;

class RealtimeBattleSystemTest : public BattleFixture {
protected:
    Core::Ship* Hunter(const std::string& name, const Engine::Vector3& position = {})
    {
        return MakeNamedShip(name,
                             {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<CommanderLog>(),
                              TypeOf<BattleSystem>(), TypeOf<ReciverLog>(), TypeOf<DeathCount>(),
                              TypeOf<RealtimeBattleSystem>()},
                             {Engine::Vector3::zero()}, position);
    }
    static RealtimeBattleSystem* Detection(const Core::Ship* ship) { return ship->GetSystem<RealtimeBattleSystem>(); }
};

TEST_F(RealtimeBattleSystemTest, StartsStrictlyInsideTheRadiusAndGoesOnUpToIt)
{
    // The radius is 10. Starting needs a distance below it, so 10.0 fails and 9.99 passes; going
    // on allows the radius itself, so 10.0 continues and 10.01 ends the battle.
    const struct {
        float startAt;
        bool starts;
        float then;
        bool goesOn;
    } cases[] = {{10.0f, false, 0, false}, {9.99f, true, 10.0f, true}, {9.0f, true, 10.01f, false}};
    for (const auto& c : cases) {
        // The registry is static and keeps ships from earlier rows. Clearing it puts this row's A
        // at index 0 and B at index 1, where the first search looks.
        BattleSystem::ShipsBattleSystem.Clear();
        Core::Ship* a = Hunter("A");
        Core::Ship* b = MakeProbeShip("B", false, {c.startAt, 0, 0});
        Detection(a)->SystemUpdateAction(); // the cursor starts past A, at B
        ASSERT_EQ(Detection(a)->BattleList.Count(), c.starts ? 1 : 0) << c.startAt;
        if (!c.starts) continue;
        EXPECT_THAT(Names(BattleOf(b)->BattleList), ElementsAre("A"));
        b->transform()->SetPosition({c.then, 0, 0});
        Detection(a)->OldBattleCheck();
        EXPECT_EQ(Detection(a)->BattleList.Count(), c.goesOn ? 1 : 0) << c.then;
        EXPECT_EQ(BattleOf(b)->BattleList.Count(), c.goesOn ? 1 : 0) << c.then;
    }
}

TEST_F(RealtimeBattleSystemTest, SearchLooksAtOneEntryPerStepSkippingItselfAndDroppingGoneShips)
{
    Core::Ship* a = Hunter("A");
    Core::Ship* gone = MakeProbeShip("Gone", false, {1, 0, 0});
    Core::Ship* near = MakeProbeShip("Near", false, {2, 0, 0});
    Engine::Object::Destroy(gone->gameObject());
    Step();
    // A destroyed ship stays registered until a search meets it; the lower-case "gone" is how the
    // name helper shows such an entry, not the ship's own name.
    ASSERT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("A", "gone", "Near"));

    Detection(a)->NewBattleFind(); // index 1: gone, dropped
    EXPECT_THAT(Names(BattleSystem::ShipsBattleSystem), ElementsAre("A", "Near"));
    EXPECT_EQ(Detection(a)->BattleList.Count(), 0);
    Detection(a)->NewBattleFind(); // (1 + 1) % 2 = 0: itself
    EXPECT_EQ(Detection(a)->BattleList.Count(), 0);
    Detection(a)->NewBattleFind(); // 1: Near
    EXPECT_THAT(Names(Detection(a)->BattleList), ElementsAre("Near"));
    // Two calls are needed to come back to Near: the first lands on index 0, A itself, and the
    // second on index 1.
    Detection(a)->NewBattleFind();
    Detection(a)->NewBattleFind();
    EXPECT_EQ(Detection(a)->BattleList.Count(), 1) << "an enemy already fought is not started again";
    (void)near;
}

TEST_F(RealtimeBattleSystemTest, ABattleEndsWhenASideDiesAndDisablingClearsTheRegistry)
{
    Core::Ship* a = Hunter("A");
    Core::Ship* b = MakeProbeShip("B", false, {3, 0, 0});
    Step();
    Detection(a)->SystemUpdateAction();
    ASSERT_EQ(Detection(a)->BattleList.Count(), 1);
    a->GetSystem<FixedStats>()->alive = false;
    Detection(a)->SystemUpdateAction();
    EXPECT_EQ(Detection(a)->BattleList.Count(), 0);
    EXPECT_EQ(BattleOf(b)->BattleList.Count(), 0);
    EXPECT_EQ(a->GetSystem<DeathCount>()->told, 1) << "the dead detector is disabled";
    // The whole registry is emptied, so B's entry goes too although B is still alive.
    EXPECT_EQ(BattleSystem::ShipsBattleSystem.Count(), 0);
}

} // namespace
} // namespace Velk::Battle::Testing
