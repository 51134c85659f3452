#include "CoreFixture.h"

#include "core/ShipCensus.h"

namespace Velk::Core::Testing {
namespace {

class ShipCensusTest : public CoreFixture {
protected:
    Ship* MakeLine()
    {
        Ship* ship = MakeShip({}, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {10, 0, 0}, false);
        Step();
        return ship;
    }
};

TEST_F(ShipCensusTest, CountsTheLiveParentedRaftsAndFindsTheirMiddleAndReach)
{
    Ship* ship = MakeLine();
    EXPECT_EQ(ShipCensus::Rafts(*ship), 3);
    EXPECT_TRUE(ShipCensus::Afloat(*ship));
    float extent = -1.0f;
    const Engine::Vector3 centre = ShipCensus::Centre(*ship, &extent);
    EXPECT_NEAR(centre.x, 12.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
    EXPECT_NEAR(extent, 2.0f, 1e-4f);
}

TEST_F(ShipCensusTest, ARaftStopsCountingOnceItIsNotLiveNotParentedOrGone)
{
    Ship* ship = MakeLine();
    // Ship::Rafts keeps all three listed throughout.
    ship->Rafts[0]->Disable();
    EXPECT_EQ(ShipCensus::Rafts(*ship), 2);
    ship->Rafts[1]->transform()->SetParent(nullptr, true);
    EXPECT_EQ(ShipCensus::Rafts(*ship), 1);
    EXPECT_NEAR(ShipCensus::Centre(*ship).x, 14.0f, 1e-4f) << "only the counted raft";
    Engine::Object::Destroy(ship->Rafts[2]->gameObject());
    Step();
    ASSERT_EQ(ship->Rafts.size(), 3u);
    EXPECT_EQ(ShipCensus::Rafts(*ship), 0);
    EXPECT_FALSE(ShipCensus::Afloat(*ship)) << "a ship of no rafts";
    float extent = -1.0f;
    EXPECT_NEAR(ShipCensus::Centre(*ship, &extent).x, 10.0f, 1e-4f) << "the ship's own position";
    EXPECT_EQ(extent, 0.0f);
}

TEST_F(ShipCensusTest, ASinkingShipIsAfloatUntilItIsAQuarterUnitDown)
{
    Ship* ship = MakeLine();
    for (const auto& [height, afloat] : {std::pair{-0.2f, true}, std::pair{-0.3f, false}}) {
        ship->transform()->SetPosition({10.0f, height, 0.0f});
        EXPECT_EQ(ShipCensus::Afloat(*ship), afloat) << height;
        EXPECT_EQ(ShipCensus::Rafts(*ship), 3) << "a sinking hull keeps its rafts";
    }
}

} // namespace
} // namespace Velk::Core::Testing
