/*
 * Checks how a ship's marker rafts become a lattice of cells two units apart, how that lattice
 * grows, and how points map onto it. The fixture joins rafts to the first one and turns the
 * lattice into rows of text, so expected shapes can be read in the tests. Joins are cumulative,
 * and a marker inside the present bounds does not show up until the lattice is rebuilt, so the
 * order of joins decides what a test sees. The rest covers coordinate rounding, neighbour order
 * and gizmo drawing.
 */
#include "pathfinding/Grid.h"

#include "ShipFixture.h"
#include "platform/render/Gizmos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Velk::Pathfinding {
namespace {

using Engine::Vector3;

class GridTest : public Testing::ShipFixture {
protected:
    // The ship starts as one marker raft at its origin, as every grown ship does.
    Grid* StartGrid()
    {
        // Placed before the system is added, so the grid can take its first cell from a marker
        // already on the ship.
        startRaft = MakeRaft(Vector3::zero());
        return grid = ship->AddSystem<Grid>();
    }

    void Join(const Vector3& local, bool marker = true) { grid->ConnectRaftAction(startRaft, MakeRaft(local, marker)); }

    // One string per row, 'W' for walkable cells and '.' for fillers; also checks that every
    // node sits where it claims and that fillers lie on the raft lattice.
    std::vector<std::string> Layout() const
    {
        const LatticeBounds& b = grid->Bounds();
        const std::vector<Node>& nodes = *grid->Nodes();
        EXPECT_EQ(nodes.size(), static_cast<std::size_t>(b._gridSizeX * b._gridSizeY));
        std::vector<std::string> rows(static_cast<std::size_t>(b._gridSizeY), std::string(b._gridSizeX, '?'));
        for (int c = 0; c < b._gridSizeX; ++c) {
            for (int r = 0; r < b._gridSizeY; ++r) {
                // Nodes are stored column by column, so the row count is the stride: with 2 rows,
                // column 3, row 1 is index 7.
                const Node& node = nodes[static_cast<std::size_t>(c * b._gridSizeY + r)];
                EXPECT_EQ(node.gridX, c);
                EXPECT_EQ(node.gridY, r);
                if (node.walkable) {
                    // A walkable node keeps its raft's own position, which may lie off the
                    // lattice, so it is only required to map back to its cell.
                    EXPECT_EQ(grid->CoordFromLocal(node.worldPosition), std::make_pair(c, r));
                } else {
                    EXPECT_EQ(node.worldPosition,
                              Vector3(2.0f * static_cast<float>(c + b.xmin), 0, 2.0f * static_cast<float>(r + b.ymin)));
                }
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = node.walkable ? 'W' : '.';
            }
        }
        return rows;
    }

    Core::Raft* startRaft = nullptr;
    Grid* grid = nullptr;
};

TEST_F(GridTest, OneRaftShipIsOneWalkableCell)
{
    StartGrid();
    EXPECT_EQ(grid->MaxSize(), 1);
    const Node* node = grid->NodeFromLocal(Vector3(37, 0, -12));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->walkable);
    EXPECT_EQ(node->worldPosition, Vector3::zero());
}

// One join and the state expected after it. Bounds are inclusive and count cells of two units, so
// xmin = -1 and xmax = 2 make four columns covering x = -2..4.
struct JoinStep {
    Vector3 local;
    bool marker;
    int xmin, xmax, ymin, ymax;
    bool rebuilt;
    std::vector<std::string> layout;  // rows from ymin up
};

TEST_F(GridTest, JoinsWidenTheBoundsAndRebuildOnlyWhenOutsideThem)
{
    StartGrid();
    const std::vector<JoinStep> steps = {
        {{4, 0, 0}, true, 0, 2, 0, 0, true, {"W.W"}},
        // Both axes widen in one join.
        {{-2, 0, 2}, true, -1, 2, 0, 1, true, {".W.W", "W..."}},
        // Inside the bounds: remembered, not entered yet.
        {{2, 0, 0}, true, -1, 2, 0, 1, false, {".W.W", "W..."}},
        // The next widening join enters it.
        {{0, 0, -2}, true, -1, 2, -1, 1, true, {".W..", ".WWW", "W..."}},
        // No marker: not walkable ground, nothing changes even far outside.
        {{0, 0, 20}, false, -1, 2, -1, 1, false, {".W..", ".WWW", "W..."}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("join " + std::to_string(i));
        const JoinStep& s = steps[i];
        // Holding the old node list keeps it alive, so a rebuilt list cannot reuse its address and
        // pass for the same one.
        const auto before = grid->Nodes();
        Join(s.local, s.marker);
        const LatticeBounds& b = grid->Bounds();
        EXPECT_EQ(std::vector<int>({b.xmin, b.xmax, b.ymin, b.ymax}), std::vector<int>({s.xmin, s.xmax, s.ymin, s.ymax}));
        EXPECT_EQ(grid->Nodes() != before, s.rebuilt);
        EXPECT_EQ(Layout(), s.layout);
    }
}

TEST_F(GridTest, HalfCellMarkerSharesTheEvenCellAndTheLaterOneWins)
{
    StartGrid();
    const auto before = grid->Nodes();
    // x / 2 = 0.5 lies outside xmax = 0, so it rebuilds even though 0.5 rounds back to 0.
    Join(Vector3(1, 0, 0));
    EXPECT_NE(grid->Nodes(), before);
    EXPECT_EQ(grid->MaxSize(), 1);
    // The start raft and the joined one both land on cell 0, and the node takes the position of
    // the later, not the lattice point.
    EXPECT_EQ(grid->NodeFromLocal(Vector3::zero())->worldPosition, Vector3(1, 0, 0));
}

// Both markers exist before the grid does, yet it begins with a single cell, which ends up at the
// later marker's position. The join at x = 4 stretches the bounds to 0..2, and the rebuild gives x
// = 0, 2 and 4 a cell each.
TEST_F(GridTest, StartingMarkersShareCellZeroUntilAJoinWidensOverThem)
{
    startRaft = MakeRaft(Vector3::zero());
    MakeRaft(Vector3(2, 0, 0));
    grid = ship->AddSystem<Grid>();
    EXPECT_EQ(grid->MaxSize(), 1);
    EXPECT_EQ(grid->NodeFromLocal(Vector3::zero())->worldPosition, Vector3(2, 0, 0));

    Join(Vector3(4, 0, 0));
    EXPECT_EQ(Layout(), std::vector<std::string>({"WWW"}));
}

struct CoordCase {
    Vector3 point;
    std::pair<int, int> cell;
};

// The offset is added before rounding, which matters for halves: x = -1 gives -0.5 + 1 = 0.5,
// rounded to column 0, while rounding first would give 0 + 1 = 1. Height is ignored, as the point
// with y = 7 shows.
TEST_F(GridTest, PointsRoundHalvesToEvenAfterTheOffsetAndClampToTheEdges)
{
    StartGrid();
    Join(Vector3(4, 0, 0));
    Join(Vector3(-2, 0, 2));  // columns x = -2..4, rows z = 0..2
    const std::vector<CoordCase> cases = {
        {{-100, 0, -100}, {0, 0}}, {{100, 0, 100}, {3, 1}}, {{100, 0, -100}, {3, 0}}, {{-100, 0, 100}, {0, 1}},
        {{1, 0, 0}, {2, 0}},   // 0.5 + 1 = 1.5 -> 2
        {{-1, 0, 0}, {0, 0}},  // -0.5 + 1 = 0.5 -> 0
        {{3, 0, 0}, {2, 0}},   // 1.5 + 1 = 2.5 -> 2
        {{0, 0, 1}, {1, 0}},   // 0.5 -> 0
        {{0, 0, 3}, {1, 1}},   // 1.5 -> 2, clamped to the last row
        {{2.9f, 7, 1.1f}, {2, 1}},
    };
    for (const CoordCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.point));
        EXPECT_EQ(grid->CoordFromLocal(c.point), c.cell);
        const Node* node = grid->NodeFromLocal(c.point);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::make_pair(node->gridX, node->gridY), c.cell);
    }
}

TEST_F(GridTest, NeighboursAreTheSurroundingCellsColumnsOuterRowsInner)
{
    StartGrid();
    Join(Vector3(4, 0, 0));
    Join(Vector3(0, 0, 4));  // 3 x 3, mostly fillers: those are neighbours too
    using Cells = std::vector<std::pair<int, int>>;
    const std::vector<std::pair<std::pair<int, int>, Cells>> cases = {
        {{0, 0}, {{0, 1}, {1, 0}, {1, 1}}},
        {{2, 2}, {{1, 1}, {1, 2}, {2, 1}}},
        {{2, 1}, {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}},
        {{1, 1}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    };
    for (const auto& [cell, expected] : cases) {
        const Node& node = (*grid->Nodes())[static_cast<std::size_t>(cell.first * 3 + cell.second)];
        Cells got;
        for (const Node* n : grid->GetNeighbours(node)) got.emplace_back(n->gridX, n->gridY);
        EXPECT_EQ(got, expected) << "around " << cell.first << "," << cell.second;
    }
}

TEST_F(GridTest, DrawShowsEveryCellAroundTheShipsWorldPosition)
{
    shipObject->transform()->SetPosition(Vector3(10, 0, 5));
    StartGrid();
    Join(Vector3(4, 0, 0));
    // The gizmo list is shared state, so it is emptied here to count this draw alone, and again at
    // the end to leave nothing for later tests.
    Engine::Gizmos::Clear();
    grid->OnDraw();

    const auto& items = Engine::Gizmos::Items();
    ASSERT_EQ(items.size(), 3u);
    // Walkable cells are blue and the filler between them is red.
    const Engine::Color expected[] = {Engine::Color::blue(), Engine::Color::red(), Engine::Color::blue()};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(items[c].shape, Engine::Gizmos::Shape::Cube);
        EXPECT_EQ(items[c].center, Vector3(10.0f + 2.0f * static_cast<float>(c), 0, 5));
        EXPECT_EQ(items[c].size, Vector3::one());
        EXPECT_EQ(items[c].color, expected[c]);
    }
    Engine::Gizmos::Clear();
}

} // namespace
} // namespace Velk::Pathfinding
