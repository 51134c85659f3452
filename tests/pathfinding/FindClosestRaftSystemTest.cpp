#include "pathfinding/FindClosestRaftSystem.h"

#include "ShipFixture.h"
#include "pathfinding/Grid.h"
#include "platform/core/GameException.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velk::Pathfinding {
namespace {

using Engine::Vector3;

class FindClosestRaftSystemTest : public Testing::ShipFixture {
protected:
    // Rafts at x = 0, 2, 4 ... along the ship's x axis, listed in the ship in that order.
    void BuildShip(int rafts)
    {
        for (int i = 0; i < rafts; ++i) {
            Core::Raft* raft = MakeRaft(Vector3(2.0f * static_cast<float>(i), 0, 0));
            ship->Rafts.emplace_back(raft);
            this->rafts.push_back(raft);
        }
        ship->AddSystem<Grid>();
        finder = ship->AddSystem<FindClosestRaftSystem>();
    }

    // Accepts everything except `rejected`, and records whom it was asked about.
    FindClosestRaftSystem::Predicator Recording(std::vector<Core::Raft*> rejected = {})
    {
        return [this, rejected](Core::Raft* raft) {
            asked.push_back(raft);
            for (Core::Raft* r : rejected)
                if (r == raft) return false;
            return true;
        };
    }

    std::vector<Core::Raft*> rafts;
    std::vector<Core::Raft*> asked;
    FindClosestRaftSystem* finder = nullptr;
};

TEST_F(FindClosestRaftSystemTest, NearbyRepeatQueryReturnsTheRememberedRaft)
{
    BuildShip(2);
    // Within one unit of the origin before any answer exists: still a real search.
    ASSERT_EQ(finder->GetClosestRaft(Vector3(0.75f, 0, 0), Recording()), rafts[0]);

    struct Case {
        float x;
        Core::Raft* expected;
        std::vector<Core::Raft*> asked;
    };
    // 0.5 from the last point: the remembered raft, though the other is nearer now, asked about
    // once. Exactly 1 away: a real search, which also moves the remembered point.
    const std::vector<Case> cases = {
        {1.25f, rafts[0], {rafts[0]}},
        {1.75f, rafts[1], {rafts[1]}},
    };
    for (const Case& c : cases) {
        asked.clear();
        EXPECT_EQ(finder->GetClosestRaft(Vector3(c.x, 0, 0), Recording()), c.expected) << c.x;
        EXPECT_EQ(asked, c.asked) << c.x;
    }
}

TEST_F(FindClosestRaftSystemTest, RememberedRaftThatNoLongerPassesIsSearchedAgain)
{
    BuildShip(3);
    ASSERT_EQ(finder->GetClosestRaft(Vector3(1.9f, 0, 0), Recording()), rafts[1]);
    EXPECT_EQ(finder->GetClosestRaft(Vector3(2.1f, 0, 0), Recording({rafts[1]})), rafts[2]);
}

TEST_F(FindClosestRaftSystemTest, FirstRaftIsTheFallbackAndOnlyNearerRaftsAreAsked)
{
    BuildShip(3);
    // Near the origin the first raft is nearest; it fails the condition, yet no other raft is
    // nearer, so it is the answer without the condition being asked at all.
    EXPECT_EQ(finder->GetClosestRaft(Vector3::zero(), Recording({rafts[0]})), rafts[0]);
    EXPECT_TRUE(asked.empty());

    asked.clear();
    EXPECT_EQ(finder->GetClosestRaft(Vector3(10, 0, 0), Recording(rafts)), rafts[0]);
    EXPECT_EQ(asked, std::vector<Core::Raft*>({rafts[1], rafts[2]}));
}

TEST_F(FindClosestRaftSystemTest, EqualDistancesGoToTheEarlierRaft)
{
    BuildShip(2);
    EXPECT_EQ(finder->GetClosestRaft(Vector3(1, 0, 5), Recording()), rafts[0]);
}

TEST_F(FindClosestRaftSystemTest, MeasuresFromTheRaftsWorldPositions)
{
    shipObject->transform()->SetPosition(Vector3(100, 0, 0));
    BuildShip(2);
    EXPECT_EQ(finder->GetClosestRaft(Vector3(100.9f, 0, 0), Recording()), rafts[0]);
}

TEST_F(FindClosestRaftSystemTest, NeedsTheGridAddedFirst)
{
    try {
        ship->AddSystem<FindClosestRaftSystem>();
        FAIL() << "the finder was added without a Grid";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "No such system in ship");
    }
}

} // namespace
} // namespace Velk::Pathfinding
