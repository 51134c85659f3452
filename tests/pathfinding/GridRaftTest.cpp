/*
 * Tests the grid that maps a point in the ship's local space to the raft in that cell. Each test
 * creates the starting raft, adds the grid system to the ship, joins further rafts through
 * ConnectRaftAction and then queries points. Cells are 2 units wide, and points outside the bounds
 * are clamped to the edge. A last test builds a whole ship from its template instead of by hand.
 */
#include "pathfinding/GridRaft.h"

#include "ShipFixture.h"
#include "core/Raft.h"
#include "core/SystemConsumer.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "support/EngineFixture.h"
#include "platform/render/Gizmos.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velk::Pathfinding {
namespace {

using Engine::Vector3;

class GridRaftTest : public Testing::ShipFixture {
protected:
    // The raft must exist before the system is added: the grid takes in its starting raft while it
    // is being added, and no join is made for it.
    GridRaft* StartGrid()
    {
        startRaft = MakeRaft(Vector3::zero(), false);
        return grid = ship->AddSystem<GridRaft>();
    }

    // Rafts need no marker here.
    Core::Raft* Join(const Vector3& local)
    {
        Core::Raft* raft = MakeRaft(local, false);
        // Joins name the start raft as the neighbour even when the new raft is not next to it; the
        // tests depend on the new raft's position only.
        grid->ConnectRaftAction(startRaft, raft);
        return raft;
    }

    Core::Raft* startRaft = nullptr;
    GridRaft* grid = nullptr;
};

TEST_F(GridRaftTest, OneRaftShipAnswersThatRaftEverywhere)
{
    StartGrid();
    for (const Vector3& p : {Vector3::zero(), Vector3(9, 0, -9), Vector3(-50, 3, 50)}) EXPECT_EQ(grid->NodeFromLocal(p), startRaft);
}

TEST_F(GridRaftTest, CellsWithoutARaftStayEmpty)
{
    StartGrid();
    Core::Raft* far = Join(Vector3(0, 0, 4));
    // A raft at z = 4 falls in row 4 / 2 = 2, so the rows run from 0 to 2, with row 1 empty.
    EXPECT_EQ(grid->Bounds().ymax, 2);
    EXPECT_EQ(grid->MaxSize(), 3);

    struct Case {
        Vector3 point;
        Core::Raft* expected;
    };
    // A z of 4.2 is 2.1 cells and lands in row 2; 40 and -40 clamp to rows 2 and 0. The last point
    // clamps in x only and keeps its row 1.
    const std::vector<Case> cases = {
        {{0, 0, 2}, nullptr},   // the middle cell
        {{0, 0, 4.2f}, far},
        {{0, 0, 40}, far},      // past the edge: the edge cell
        {{0, 0, -40}, startRaft},
        {{6, 0, 2}, nullptr},   // beside the ship, clamped onto the empty middle
    };
    for (const Case& c : cases) EXPECT_EQ(grid->NodeFromLocal(c.point), c.expected) << ::testing::PrintToString(c.point);
}

TEST_F(GridRaftTest, RaftJoinedInsideTheBoundsAppearsAtTheNextWideningJoin)
{
    StartGrid();
    Join(Vector3(0, 0, 4));
    Core::Raft* middle = Join(Vector3(0, 0, 2));
    EXPECT_EQ(grid->NodeFromLocal(Vector3(0, 0, 2)), nullptr);

    // This raft lies outside the current bounds in x, so they widen, and the raft that joined
    // earlier at z = 2 becomes visible to queries.
    Join(Vector3(2, 0, 0));
    EXPECT_EQ(grid->NodeFromLocal(Vector3(0, 0, 2)), middle);
}

TEST_F(GridRaftTest, DrawMarksRaftsAndTheLastQueryPoint)
{
    // With the ship moved off the origin, local and world positions differ: the raft at local (0,
    // 0, 4) must be drawn at (1, 0, 5) and the query point (0.5, 0, 2) at (1.5, 0, 3).
    shipObject->transform()->SetPosition(Vector3(1, 0, 1));
    StartGrid();
    Join(Vector3(0, 0, 4));
    grid->NodeFromLocal(Vector3(0.5f, 0, 2));
    // The list of drawn items is static and outlives a test, so it is emptied before drawing and
    // again at the end.
    Engine::Gizmos::Clear();
    grid->OnGizmos();

    const auto& items = Engine::Gizmos::Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].center, Vector3(1, 0, 1));
    EXPECT_EQ(items[1].center, Vector3(1, 0, 5));
    EXPECT_EQ(items[1].color, Engine::Color::blue());
    EXPECT_EQ(items[2].center, Vector3(1.5f, 0, 3));
    EXPECT_EQ(items[2].color, Engine::Color::yellow());
    Engine::Gizmos::Clear();
}

} // namespace
} // namespace Velk::Pathfinding

namespace Velk::Pathfinding {
namespace {

// Starts from the plain engine fixture, because the ship comes from a template and not from
// ShipFixture.
class GridRaftTemplateTest : public Engine::Testing::EngineFixture {};

TEST_F(GridRaftTemplateTest, AShipBuiltFromItsTemplateIndexesItsStartingRaft)
{
    // The ship's systems are built in the root's Awake; its rafts are children of the same template.
    Engine::GameObject* go = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/PlayerShip"), Vector3(10, 0, 10),
                                                 Engine::Quaternion::identity());
    auto* ship = go->GetComponent<Core::SystemConsumer>();
    ASSERT_NE(ship, nullptr);
    auto* raft = go->GetComponentInChildren<Core::Raft>();
    ASSERT_NE(raft, nullptr);
    // Nothing is joined here, so the raft can only be found if the grid picked it up while the
    // ship was being built.
    EXPECT_EQ(ship->GetSystem<GridRaft>()->NodeFromLocal(raft->transform()->position()), raft);
}

} // namespace
} // namespace Velk::Pathfinding
