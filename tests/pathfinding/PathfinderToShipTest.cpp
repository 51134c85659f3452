/*
 * Checks that the component looks up its ship's Grid on the first frame, draws through it from
 * then on, and logs an error when the ship has none.
 */
#include "pathfinding/PathfinderToShip.h"

#include "ShipFixture.h"
#include "pathfinding/Grid.h"
#include "platform/core/Debug.h"
#include "platform/render/Gizmos.h"

#include <gtest/gtest.h>

namespace Velk::Pathfinding {
namespace {

class PathfinderToShipTest : public Testing::ShipFixture {};

TEST_F(PathfinderToShipTest, FindsTheShipsGridOnItsFirstFrameAndDrawsIt)
{
    Core::Raft* start = MakeRaft(Engine::Vector3::zero());
    Grid* grid = ship->AddSystem<Grid>();
    grid->ConnectRaftAction(start, MakeRaft(Engine::Vector3(0, 0, 4)));
    auto* view = shipObject->AddComponent<PathfinderToShip>();
    Engine::Gizmos::Clear();
    view->OnDrawGizmos();
    // No frame has run yet, so there is no grid to draw.
    EXPECT_TRUE(Engine::Gizmos::Items().empty());

    Step(1);
    EXPECT_EQ(view->ShipGrid(), grid);
    view->OnDrawGizmos();
    // Rafts at z = 0 and z = 4 span three cells, and the filler at z = 2 is drawn too.
    EXPECT_EQ(Engine::Gizmos::Items().size(), 3u);
    Engine::Gizmos::Clear();
}

TEST_F(PathfinderToShipTest, ShipWithoutAGridIsReported)
{
    Engine::LogCapture log;
    auto* view = shipObject->AddComponent<PathfinderToShip>();
    Step(1);
    EXPECT_EQ(view->ShipGrid(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No such system in ship"));
}

} // namespace
} // namespace Velk::Pathfinding
