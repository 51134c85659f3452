#include "pathfinding/Pathfinding.h"

#include "ShipFixture.h"
#include "core/ShipSystemRegistry.h"
#include "pathfinding/Grid.h"
#include "pathfinding/PathRequestManager.h"
#include "platform/core/GameException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Velk::Pathfinding {
namespace {

using Engine::Vector3;
using Cell = std::pair<int, int>;

Vector3 At(Cell cell) { return Vector3(2.0f * static_cast<float>(cell.first), 0, 2.0f * static_cast<float>(cell.second)); }

struct Delivery {
    std::string who;
    std::vector<Vector3> path;
    bool success;
    int frame;
};

class PathfindingTest : public Testing::ShipFixture {
protected:
    // rows[r][c]: 'W' is a raft with a marker at (2c, 0, 2r), anything else an empty cell. The
    // ship starts as the raft at cell (0, 0) and the others join it.
    void BuildShip(const std::vector<std::string>& rows)
    {
        Core::Raft* start = MakeRaft(Vector3::zero());
        pathfinding = ship->AddSystem<Pathfinding>();
        grid = ship->GetSystem<Grid>();
        manager = ship->GetSystem<PathRequestManager>();
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'W' && (c != 0 || r != 0))
                    grid->ConnectRaftAction(start, MakeRaft(At({c, r})));
        // Joins inside the bounds wait for a rebuild; enter them all now.
        grid->CreateGrid();
    }

    void Request(const std::string& who, const Vector3& from, const Vector3& to)
    {
        manager->RequestPath(from, to, [this, who](const std::vector<Vector3>& path, bool success) {
            deliveries.push_back({who, path, success, frame});
        });
    }

    void StepFrame()
    {
        ++frame;
        Step(1);
    }

    Pathfinding* pathfinding = nullptr;
    Grid* grid = nullptr;
    PathRequestManager* manager = nullptr;
    std::vector<Delivery> deliveries;
    int frame = 0;
};

const std::vector<std::string> kRow = {"WWWWW"};
const std::vector<std::string> kL = {"WWWWW", "....W", "....W", "....W", "....W"};

struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    Vector3 from;
    Vector3 to;
    std::vector<Cell> waypoints;
    bool success;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class PathfindingRoute : public PathfindingTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PathfindingRoute, DeliversWaypointsAndSuccessOneFrameLater)
{
    const RouteCase& c = GetParam();
    BuildShip(c.rows);
    Request("r", c.from, c.to);
    EXPECT_TRUE(deliveries.empty());
    StepFrame();
    ASSERT_EQ(deliveries.size(), 1u);
    std::vector<Vector3> expected;
    for (Cell cell : c.waypoints) expected.push_back(At(cell));
    EXPECT_EQ(deliveries[0].path, expected);
    EXPECT_EQ(deliveries[0].success, c.success);
    EXPECT_FALSE(manager->IsProcessingPath());
}

INSTANTIATE_TEST_SUITE_P(
    Pathfinding, PathfindingRoute,
    ::testing::Values(
        // One straight run: only the node before the target.
        RouteCase{"Straight", kRow, At({0, 0}), At({4, 0}), {{3, 0}}, true},
        // A waypoint where each new direction begins, from the start towards the end; the corner
        // is cut diagonally and the target itself is never a waypoint.
        RouteCase{"LShaped", kL, At({0, 0}), At({4, 4}), {{2, 0}, {3, 0}, {4, 3}}, true},
        RouteCase{"LShapedBack", kL, At({4, 4}), At({0, 0}), {{4, 2}, {4, 1}, {1, 0}}, true},
        // Diagonal steps pass between two empty orthogonal cells.
        RouteCase{"DiagonalPastEmptyCorners", {"W..", ".W.", "..W"}, At({0, 0}), At({2, 2}), {{1, 1}}, true},
        // (3, 0) and (3, 1) tie on fCost and (3, 0), nearer the target, is expanded first, so
        // (2, 1) is first reached by its dearer diagonal; the straight step from (3, 1) then
        // improves it while it is still open, and it has to move up the open set at once.
        RouteCase{"CheaperRouteFoundWhileOpen", {"W.WW.", ".WWWW"}, At({4, 1}), At({0, 0}), {{2, 1}, {1, 1}}, true},
        RouteCase{"Adjacent", {"W.", ".W"}, At({0, 0}), At({1, 1}), {}, true},
        RouteCase{"SameCell", kRow, At({2, 0}), Vector3(4.6f, 0, 0.3f), {}, true},
        // Failures: nothing searched or nothing found; an empty list and false either way.
        RouteCase{"TargetOnEmptyCell", kL, At({0, 0}), At({2, 2}), {}, false},
        RouteCase{"StartOnEmptyCell", kL, At({1, 3}), At({0, 0}), {}, false},
        RouteCase{"TargetOffShipClampsOntoEmptyCell", kL, At({0, 0}), Vector3(-100, 0, 100), {}, false},
        RouteCase{"NoRoute", {"WW.WW"}, At({0, 0}), At({4, 0}), {}, false}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(PathfindingTest, RequestsAreServedOneAfterAnotherInArrivalOrder)
{
    BuildShip(kL);
    Request("first", At({0, 0}), At({4, 4}));
    Request("second", At({4, 4}), At({0, 0}));
    StepFrame();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].who, "first");
    EXPECT_TRUE(manager->IsProcessingPath());

    StepFrame();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].who, "second");
    EXPECT_EQ(deliveries[1].frame, 2);
    // The second search ran on nodes that still carried the first one's costs.
    EXPECT_EQ(deliveries[1].path, (std::vector<Vector3>{At({4, 2}), At({4, 1}), At({1, 0})}));
    EXPECT_TRUE(deliveries[1].success);
}

TEST_F(PathfindingTest, RequestMadeFromACallbackWaitsForTheNextSearch)
{
    BuildShip(kRow);
    manager->RequestPath(At({0, 0}), At({4, 0}), [this](const std::vector<Vector3>&, bool) {
        deliveries.push_back({"outer", {}, true, frame});
        Request("inner", At({4, 0}), At({0, 0}));
    });
    StepFrame();
    ASSERT_EQ(deliveries.size(), 1u);
    StepFrame();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].who, "inner");
    EXPECT_EQ(deliveries[1].path, std::vector<Vector3>{At({1, 0})});
}

TEST_F(PathfindingTest, RouteSurvivesAJoinThatRebuildsTheLatticeDuringTheWait)
{
    BuildShip(kRow);
    Request("r", At({0, 0}), At({4, 0}));
    const std::weak_ptr<std::vector<Node>> searched = grid->Nodes();
    grid->ConnectRaftAction(nullptr, MakeRaft(Vector3(0, 0, 2)));
    ASSERT_NE(grid->Nodes(), searched.lock());
    // The waiting search still holds the nodes its route is read from.
    EXPECT_FALSE(searched.expired());
    StepFrame();
    EXPECT_TRUE(searched.expired());
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].path, std::vector<Vector3>{At({3, 0})});
    EXPECT_TRUE(deliveries[0].success);
}

TEST_F(PathfindingTest, SearchCutOffByDeactivatingTheShipFailsAndFreesTheManager)
{
    BuildShip(kRow);
    Request("cut", At({0, 0}), At({4, 0}));
    Request("queued", At({4, 0}), At({0, 0}));
    shipObject->SetActive(false);
    // Both are told at once: the running search is gone, and an inactive ship cannot search.
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].who, "cut");
    EXPECT_FALSE(deliveries[0].success);
    EXPECT_TRUE(deliveries[0].path.empty());
    EXPECT_EQ(deliveries[1].who, "queued");
    EXPECT_FALSE(deliveries[1].success);
    EXPECT_FALSE(manager->IsProcessingPath());

    Request("while inactive", At({0, 0}), At({4, 0}));
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_FALSE(deliveries[2].success);
    EXPECT_FALSE(manager->IsProcessingPath());

    shipObject->SetActive(true);
    Request("after", At({0, 0}), At({4, 0}));
    StepFrame();
    ASSERT_EQ(deliveries.size(), 4u);
    EXPECT_EQ(deliveries[3].who, "after");
    EXPECT_TRUE(deliveries[3].success);
    EXPECT_EQ(deliveries[3].path, std::vector<Vector3>{At({3, 0})});
    EXPECT_EQ(deliveries[3].frame, 1);
}

TEST_F(PathfindingTest, DestroyedShipAnswersEachRequestOnce)
{
    BuildShip(kRow);
    Request("r", At({0, 0}), At({4, 0}));
    Request("s", At({4, 0}), At({0, 0}));
    Engine::Object::Destroy(shipObject);
    StepFrame();
    StepFrame();
    // However far the search got, each caller hears once and nothing reaches the gone ship.
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].who, "r");
    EXPECT_EQ(deliveries[1].who, "s");
}

// A plain reference for the A* loop: uniform-cost search over the same 8-connected deck with the
// same step costs, no heuristic, no heap; INT_MAX when the target cannot be reached.
int ReferenceCost(const std::vector<std::string>& rows, Cell from, Cell to)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    auto walkable = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < w && r < h && rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'W';
    };
    std::vector<int> cost(static_cast<std::size_t>(w * h), INT_MAX);
    std::vector<bool> done(cost.size(), false);
    cost[static_cast<std::size_t>(from.second * w + from.first)] = 0;
    while (true) {
        int best = -1;
        for (int i = 0; i < w * h; ++i)
            if (!done[static_cast<std::size_t>(i)] && cost[static_cast<std::size_t>(i)] != INT_MAX &&
                (best < 0 || cost[static_cast<std::size_t>(i)] < cost[static_cast<std::size_t>(best)]))
                best = i;
        if (best < 0) return INT_MAX;
        if (best == to.second * w + to.first) return cost[static_cast<std::size_t>(best)];
        done[static_cast<std::size_t>(best)] = true;
        const int c = best % w;
        const int r = best / w;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                if ((dc == 0 && dr == 0) || !walkable(c + dc, r + dr)) continue;
                const int next = (r + dr) * w + (c + dc);
                const int step = dc != 0 && dr != 0 ? 14 : 10;
                int& known = cost[static_cast<std::size_t>(next)];
                known = std::min(known, cost[static_cast<std::size_t>(best)] + step);
            }
    }
}

class PathfindingProperty : public PathfindingTest, public ::testing::WithParamInterface<unsigned> {};

// Random decks, many searches on each (so nodes carry the costs of earlier searches): a route is
// found exactly when one exists, every step goes to a walkable neighbour, and its cost is minimal.
TEST_P(PathfindingProperty, SearchAgreesWithAPlainReferenceOnRandomDecks)
{
    std::mt19937 rng(GetParam());
    std::vector<std::string> rows(6, std::string(7, '.'));
    std::vector<Cell> cells;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            if ((r == 0 && c == 0) || rng() % 100 < 62) {
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 'W';
                cells.push_back({c, r});
            }
    BuildShip(rows);

    int found = 0;
    for (int query = 0; query < 40; ++query) {
        const Cell from = cells[rng() % cells.size()];
        const Cell to = cells[rng() % cells.size()];
        Node* start = grid->NodeFromLocal(At(from));
        Node* target = grid->NodeFromLocal(At(to));
        ASSERT_TRUE(start->walkable && target->walkable);
        const int expected = ReferenceCost(rows, from, to);
        const bool ok = Pathfinding::Search(*grid, *start, *target);
        ASSERT_EQ(ok, expected != INT_MAX) << "from " << from.first << "," << from.second << " to " << to.first << ","
                                           << to.second;
        if (!ok) continue;
        ++found;
        int cost = 0;
        int steps = 0;
        for (const Node* at = target; at != start; at = at->parent) {
            ASSERT_NE(at->parent, nullptr);
            ASSERT_LT(++steps, 50) << "the parent links loop";
            ASSERT_TRUE(at->walkable);
            ASSERT_LE(std::abs(at->gridX - at->parent->gridX), 1);
            ASSERT_LE(std::abs(at->gridY - at->parent->gridY), 1);
            cost += Pathfinding::GetDistance(*at, *at->parent);
        }
        EXPECT_EQ(cost, expected) << "from " << from.first << "," << from.second << " to " << to.first << "," << to.second;
    }
    EXPECT_GT(found, 0) << "a deck where nothing is reachable checks nothing";
}

INSTANTIATE_TEST_SUITE_P(Pathfinding, PathfindingProperty, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(PathfindingTest, StoredListNeedsOnlyPathfinding)
{
    Core::SavableSystem entry;
    entry.Name = "Pathfinding";
    entry.FullName = "Velk.Pathfinding.Pathfinding";
    entry.Module = "Velk.Units.Pathfinding";
    ship->SavedSystems = {entry};
    ship->AddAllSystem();

    const auto& systems = ship->Systems();
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_NE(dynamic_cast<Pathfinding*>(systems[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<PathRequestManager*>(systems[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Grid*>(systems[2].get()), nullptr);
}

TEST_F(PathfindingTest, RequestManagerAloneIsRefused)
{
    try {
        ship->AddSystem<PathRequestManager>();
        FAIL() << "a request manager without Pathfinding was accepted";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

TEST(PathfindingRegistry, EverySystemIsNamedUnderThePathfindingModule)
{
    for (const char* name : {"Grid", "GridRaft", "Pathfinding", "PathRequestManager", "FindClosestRaftSystem"}) {
        const std::string key = std::string("Velk.Pathfinding.") + name + ", Velk.Units.Pathfinding";
        const Core::ShipSystemType* type = Core::ShipSystemRegistry::Find(std::string_view(key));
        ASSERT_NE(type, nullptr) << key;
        EXPECT_EQ(type->Name, name);
    }
}

struct DistanceCase {
    Cell a, b;
    int distance;
};

TEST(PathfindingDistance, TenPerStraightStepFourteenPerDiagonal)
{
    const std::vector<DistanceCase> cases = {
        {{0, 0}, {0, 0}, 0}, {{0, 0}, {3, 0}, 30}, {{0, 0}, {0, 3}, 30}, {{0, 0}, {2, 2}, 28},
        {{0, 0}, {4, 1}, 44}, {{5, 1}, {1, 4}, 52}, {{1, 4}, {5, 1}, 52},
    };
    for (const DistanceCase& c : cases) {
        const Node a(true, Vector3(), c.a.first, c.a.second);
        const Node b(true, Vector3(), c.b.first, c.b.second);
        EXPECT_EQ(Pathfinding::GetDistance(a, b), c.distance);
    }
}

} // namespace
} // namespace Velk::Pathfinding
