#include "BattleFixture.h"

#include "battle/BattleToUnit.h"
#include "battle/CountStats.h"
#include "core/Container.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

// Rafts at (0,0,0), (2,0,0) and (0,0,2): the cell at (2,0,2) is water.
class BattleToUnitTest : public BattleFixture {
protected:
    BattleToUnitTest()
    {
        ship = MakeNamedShip("A", {TypeOf<Units::UnitSystem>(), TypeOf<Pathfinding::GridRaft>(), TypeOf<CountStats>()},
                             {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
        SpreadGrid(ship);
        grid = ship->GetSystem<Pathfinding::GridRaft>();
    }

    Core::Raft* RaftAt(int index) const { return ship->Rafts[static_cast<std::size_t>(index)].get(); }
    Core::Raft* RaftOf(const Units::Unit* unit) const { return BattleFixture::RaftOf(ship, unit); }
    Units::Unit* BoardOn(int raftIndex)
    {
        Core::Raft* raft = RaftAt(raftIndex);
        Units::Unit* unit = MakeUnit(raft->WorldPosition());
        ship->GetSystem<Units::UnitSystem>()->AddUnit(unit, raft);
        return unit;
    }

    Core::Ship* ship = nullptr;
    Pathfinding::GridRaft* grid = nullptr;
};

TEST_F(BattleToUnitTest, AStepOfOneAndAHalfCellsLandsOnTheNeighbourRaftWithRoom)
{
    const struct {
        int from;
        Engine::Vector3 dir;
        int to;
    } cases[] = {
        {0, {1, 0, 0}, 1},     // east
        {0, {0, 0, 7}, 2},     // north; the length does not matter
        {1, {-4, 0, 0.5f}, 0}, // west, a little off the axis
        {2, {0, -3, -1}, 0},   // south; the height is dropped
        {1, {0, 5, 0}, 1},     // straight up: flattened to nothing, the unit's own raft
    };
    for (const auto& c : cases) {
        Units::Unit* unit = BoardOn(c.from);
        const Core::Container* before = unit->CurrentContainer();
        BattleToUnit::PushUnitToDir(unit, grid, c.dir);
        EXPECT_EQ(RaftOf(unit), RaftAt(c.to)) << c.from << " " << c.dir;
        EXPECT_NE(unit->CurrentContainer(), before) << "a fresh slot, its old one freed";
        EXPECT_TRUE(before->IsEmpty());
        const Engine::Vector3 slot = RaftAt(c.to)->Position() + unit->CurrentContainer()->Offeset;
        auto* soldier = dynamic_cast<Units::Infantry*>(unit);
        EXPECT_LE((soldier->MoveTarget() - slot).magnitude(), Units::Unit::kPlaceSpread + 1e-4f) << "walks there";
        unit->SetHealty(0.0f); // frees the slot for the next case
    }
}

TEST_F(BattleToUnitTest, NothingHappensTowardsAFullRaftOrWater)
{
    Units::Unit* unit = BoardOn(1);
    Core::Container* before = unit->CurrentContainer();
    // North of raft 1 is water; past the edge the grid clamps to that same empty cell.
    for (const Engine::Vector3& dir : {Engine::Vector3(0, 0, 1), Engine::Vector3(0, 0, 30)}) {
        BattleToUnit::PushUnitToDir(unit, grid, dir);
        EXPECT_EQ(unit->CurrentContainer(), before) << dir;
    }
    for (Core::Container& c : RaftAt(0)->Containers) c.Placable = MakeUnit();
    BattleToUnit::PushUnitToDir(unit, grid, {-1, 0, 0});
    EXPECT_EQ(unit->CurrentContainer(), before) << "raft 0 is full";
}

} // namespace
} // namespace Velk::Battle::Testing
