/*
 * Checks that UnitSystemToShip gives its ship exactly one crew system and that component order
 * decides whether boarding feedback is found. Each round builds a ship by hand, with the component
 * before or after it, and then asks the crew system about a raft.
 */
#include "UnitsFixture.h"

#include "units/UnitSystemToShip.h"

namespace Velk::Units::Testing {
namespace {

class UnitSystemToShipTest : public UnitsFixture {};

TEST_F(UnitSystemToShipTest, GivesTheShipACrewSystemAndFindsFeedbackOnlyWhenItComesAfterTheShip)
{
    const struct {
        bool afterShip;
        int connects;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        Engine::GameObject* go = scene->CreateObject("Ship", true);
        if (!c.afterShip) go->AddComponent<UnitSystemToShip>();
        auto* ship = go->AddComponent<Core::Ship>();
        ship->SavedSystems.emplace_back(TypeOf<CountingFeedback>());
        // The saved list names the crew system too, so a duplicate would show up as a count of 2
        // below.
        ship->SavedSystems.emplace_back(TypeOf<UnitSystem>());
        if (c.afterShip) go->AddComponent<UnitSystemToShip>();
        scene->FinishBuilding(go);
        Core::Raft* raft = MakeRaft({}, false);

        int crewSystems = 0;
        for (const auto& system : ship->Systems()) crewSystems += dynamic_cast<UnitSystem*>(system.get()) != nullptr;
        EXPECT_EQ(crewSystems, 1) << "the stored entry is skipped when the component added one first";
        EXPECT_TRUE(Crew(ship)->ConnectPredicator(nullptr, raft, true));
        EXPECT_EQ(Feedback(ship)->connects, c.connects) << (c.afterShip ? "after" : "before");
    }
}

} // namespace
} // namespace Velk::Units::Testing
