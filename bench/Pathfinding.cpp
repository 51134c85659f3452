// One route search on a ship's walkable lattice, against a plain textbook A* (a standard
// priority queue with lazy deletion and hash maps keyed by cell for costs, parents and the
// closed set) on the same cells and the same start/target pairs. Both give optimal routes;
// setup checks that their lengths agree on every pair and aborts if they do not. After the
// run, a table gives how many times faster the game's search is.
//
// Lattices: 8 x 8, 32 x 32 and 64 x 64 cells, open, with long walls (a serpentine route), and
// with a quarter of the cells scattered empty.

#include "pathfinding/Grid.h"
#include "pathfinding/Node.h"
#include "pathfinding/NodeToRaft.h"
#include "pathfinding/Pathfinding.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Velk::Pathfinding::Grid;
using Velk::Pathfinding::Node;
using Velk::Pathfinding::NodeToRaft;
using Velk::Pathfinding::Pathfinding;
using Cell = std::pair<int, int>;

enum class Layout { Open, Walls, Scatter };

const char* LayoutName(Layout layout)
{
    switch (layout) {
    case Layout::Open: return "Open";
    case Layout::Walls: return "Walls";
    case Layout::Scatter: return "Scatter";
    }
    return "?";
}

// walkable[c * size + r]
std::vector<bool> MakeCells(Layout layout, int size)
{
    std::vector<bool> walkable(static_cast<std::size_t>(size * size), true);
    if (layout == Layout::Walls) {
        // Every fourth column is a wall with one gap, alternately at the far and near row.
        for (int c = 3; c < size; c += 4) {
            const int gap = (c / 4) % 2 == 0 ? size - 1 : 0;
            for (int r = 0; r < size; ++r)
                if (r != gap) walkable[static_cast<std::size_t>(c * size + r)] = false;
        }
    } else if (layout == Layout::Scatter) {
        std::mt19937 rng(static_cast<unsigned>(size) * 7919u);
        std::uniform_int_distribution<int> percent(0, 99);
        for (std::size_t i = 0; i < walkable.size(); ++i)
            if (percent(rng) < 25) walkable[i] = false;
    }
    // The origin raft and the far corner carry the ship's bounds.
    walkable[0] = true;
    walkable[static_cast<std::size_t>(size * size - 1)] = true;
    return walkable;
}

// The reference: what one would write first, with standard containers throughout.
class ReferenceAStar {
public:
    ReferenceAStar(const std::vector<bool>& walkable, int size) : walkable_(walkable), size_(size) {}

    // Route length in step costs (10 straight, 14 diagonal), or -1 when there is no route.
    int Search(Cell start, Cell target) const
    {
        using Entry = std::pair<std::pair<int, int>, int>;  // ((fCost, hCost), cell), smallest first
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        std::unordered_map<int, int> gCost;
        std::unordered_map<int, int> parent;
        std::unordered_set<int> closed;
        const int startKey = Key(start);
        const int targetKey = Key(target);
        gCost[startKey] = 0;
        open.push({{Distance(start, target), Distance(start, target)}, startKey});
        while (!open.empty()) {
            const int key = open.top().second;
            open.pop();
            if (!closed.insert(key).second) continue;  // a stale entry
            if (key == targetKey) break;
            const Cell cell{key / size_, key % size_};
            const int g = gCost[key];
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    const Cell next{cell.first + dx, cell.second + dy};
                    if (next.first < 0 || next.first >= size_ || next.second < 0 || next.second >= size_) continue;
                    const int nextKey = Key(next);
                    if (!walkable_[static_cast<std::size_t>(nextKey)] || closed.count(nextKey) != 0) continue;
                    const int newCost = g + Distance(cell, next);
                    auto known = gCost.find(nextKey);
                    if (known != gCost.end() && known->second <= newCost) continue;
                    gCost[nextKey] = newCost;
                    parent[nextKey] = key;
                    const int h = Distance(next, target);
                    open.push({{newCost + h, h}, nextKey});
                }
            }
        }
        if (closed.count(targetKey) == 0) return -1;
        // Walk the route back, as a caller would to use it.
        int length = 0;
        for (int key = targetKey; key != startKey; key = parent.at(key))
            length += Distance({key / size_, key % size_}, {parent.at(key) / size_, parent.at(key) % size_});
        return length;
    }

private:
    int Key(Cell c) const { return c.first * size_ + c.second; }
    static int Distance(Cell a, Cell b)
    {
        const int dx = std::abs(a.first - b.first);
        const int dy = std::abs(a.second - b.second);
        return dx > dy ? 14 * dy + 10 * (dx - dy) : 14 * dx + 10 * (dy - dx);
    }

    const std::vector<bool>& walkable_;
    int size_;
};

// A ship-shaped lattice: one marker raft per walkable cell, joined in row order from the origin
// raft, then rebuilt once so that every marker has its cell.
struct Lattice {
    int size = 0;
    std::vector<bool> walkable;
    Grid grid;
    std::vector<std::pair<Cell, Cell>> pairs;
    std::unique_ptr<ReferenceAStar> reference;

    Node* At(Cell c) const { return grid.NodeFromLocal(Vector3(2.0f * c.first, 0, 2.0f * c.second)); }
};

int RouteLength(const Node* start, const Node* target)
{
    int length = 0;
    for (const Node* n = target; n != start; n = n->parent) length += Pathfinding::GetDistance(*n, *n->parent);
    return length;
}

std::unique_ptr<Lattice> BuildLattice(Engine::Scene& scene, Layout layout, int size)
{
    auto lattice = std::make_unique<Lattice>();
    lattice->size = size;
    lattice->walkable = MakeCells(layout, size);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            if (!lattice->walkable[static_cast<std::size_t>(c * size + r)]) continue;
            Engine::GameObject* raft = scene.CreateObject("Raft");
            raft->transform()->SetLocalPosition(Vector3(2.0f * c, 0, 2.0f * r));
            lattice->grid.EnterPosition(*raft->AddComponent<NodeToRaft>());
        }
    }
    lattice->grid.CreateGrid();
    lattice->reference = std::make_unique<ReferenceAStar>(lattice->walkable, size);

    // The far corners, then reachable pairs drawn at random; both searches must agree on each.
    std::mt19937 rng(static_cast<unsigned>(size) * 31u + static_cast<unsigned>(layout));
    std::uniform_int_distribution<int> coord(0, size - 1);
    std::vector<std::pair<Cell, Cell>> candidates = {{{0, 0}, {size - 1, size - 1}}};
    while (candidates.size() < 64) candidates.push_back({{coord(rng), coord(rng)}, {coord(rng), coord(rng)}});
    for (const auto& [from, to] : candidates) {
        if (lattice->pairs.size() == 8) break;
        if (!lattice->walkable[static_cast<std::size_t>(from.first * size + from.second)] ||
            !lattice->walkable[static_cast<std::size_t>(to.first * size + to.second)])
            continue;
        const int expected = lattice->reference->Search(from, to);
        if (expected < 0) continue;
        Node* start = lattice->At(from);
        Node* target = lattice->At(to);
        if (!Pathfinding::Search(lattice->grid, *start, *target) || RouteLength(start, target) != expected) {
            std::fprintf(stderr,
                         "FATAL: route lengths differ on %s %dx%d from (%d,%d) to (%d,%d): reference %d, game %d\n",
                         LayoutName(layout), size, size, from.first, from.second, to.first, to.second, expected,
                         RouteLength(start, target));
            std::abort();
        }
        lattice->pairs.emplace_back(from, to);
    }
    if (lattice->pairs.empty()) {
        std::fprintf(stderr, "FATAL: no reachable pair on %s %dx%d\n", LayoutName(layout), size, size);
        std::abort();
    }
    return lattice;
}

Engine::Scene* g_scene = nullptr;
std::map<std::pair<int, int>, std::unique_ptr<Lattice>> g_lattices;

Lattice& LatticeFor(Layout layout, int size)
{
    auto& slot = g_lattices[{static_cast<int>(layout), size}];
    if (!slot) slot = BuildLattice(*g_scene, layout, size);
    return *slot;
}

void BM_Game(benchmark::State& state, Layout layout)
{
    Lattice& lattice = LatticeFor(layout, static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = lattice.pairs[i++ % lattice.pairs.size()];
        Node* start = lattice.At(from);
        Node* target = lattice.At(to);
        const bool found = Pathfinding::Search(lattice.grid, *start, *target);
        std::vector<Vector3> waypoints = Pathfinding::RetracePath(start, target);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(waypoints.data());
    }
}

void BM_Reference(benchmark::State& state, Layout layout)
{
    Lattice& lattice = LatticeFor(layout, static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = lattice.pairs[i++ % lattice.pairs.size()];
        benchmark::DoNotOptimize(lattice.reference->Search(from, to));
    }
}

// Keeps the console output and remembers each run's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    Engine::Debug::SetQuiet(true);
    Engine::Scene scene;
    g_scene = &scene;

    const Layout layouts[] = {Layout::Open, Layout::Walls, Layout::Scatter};
    const int sizes[] = {8, 32, 64};
    for (Layout layout : layouts) {
        const std::string name = LayoutName(layout);
        for (int size : sizes) {
            // Setup (and the length check) happens here, before anything is timed.
            LatticeFor(layout, size);
            benchmark::RegisterBenchmark(("Game/" + name).c_str(), BM_Game, layout)->Arg(size);
            benchmark::RegisterBenchmark(("Reference/" + name).c_str(), BM_Reference, layout)->Arg(size);
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nReference time / game time (higher is better for the game's search):\n");
    for (Layout layout : layouts) {
        for (int size : sizes) {
            const std::string suffix = std::string(LayoutName(layout)) + "/" + std::to_string(size);
            const auto game = reporter.times.find("Game/" + suffix);
            const auto ref = reporter.times.find("Reference/" + suffix);
            if (game == reporter.times.end() || ref == reporter.times.end() || game->second <= 0.0) continue;
            std::printf("  %-12s %2dx%-2d  %6.2fx  (%zu pairs)\n", LayoutName(layout), size, size,
                        ref->second / game->second, g_lattices[{static_cast<int>(layout), size}]->pairs.size());
        }
    }
    g_lattices.clear();
    benchmark::Shutdown();
    return 0;
}
