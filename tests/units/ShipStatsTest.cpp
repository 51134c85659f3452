/*
 * Checks a ship's reported figures after one of its crew has died and one of its rafts has been
 * switched off.
 */
#include "UnitsFixture.h"

#include "units/ShipStats.h"

namespace Velk::Units::Testing {
namespace {

class ShipStatsTest : public UnitsFixture {};

TEST_F(ShipStatsTest, CountsEveryRaftAndTheLivingCrew)
{
    Core::Ship* ship = MakeShip({TypeOf<UnitSystem>(), TypeOf<JoinLog>(), TypeOf<ShipStats>()},
                                {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
    Step();
    std::vector<Infantry*> crew;
    for (int i = 0; i < 5; ++i) {
        crew.push_back(MakeUnit());
        Crew(ship)->AddUnit(crew.back(), ship->Rafts[static_cast<std::size_t>(i % 3)].get());
    }
    ArrangeDeath(false);
    crew[2]->Die();
    // A scattered raft still counts.
    ship->Rafts[1]->gameObject()->SetActive(false);

    int size = -1, unitCount = -1, influence = -1;
    ship->GetSystem<ShipStats>()->GetShipStats(size, unitCount, influence);
    EXPECT_EQ(size, 3);
    // Units 1 and 4 were added to the raft now switched off and still count; only unit 2 is gone.
    EXPECT_EQ(unitCount, 4);
    // Rafts plus living crew: 3 + 4.
    EXPECT_EQ(influence, 7);
}

} // namespace
} // namespace Velk::Units::Testing
