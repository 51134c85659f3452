#include "CoreFixture.h"

#include "core/RaftReach.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace Velk::Core::Testing {
namespace {

class RaftWallsTest : public CoreFixture {
protected:
    static bool Walled(const Raft* raft)
    {
        const bool deck = raft->GetComponent<Engine::Collider>()->walledIn();
        EXPECT_EQ(raft->Reach()->GetComponent<Engine::Collider>()->walledIn(), deck) << "deck and reach together";
        return deck;
    }
    static std::vector<bool> WalledAll(const Ship* ship)
    {
        std::vector<bool> out;
        for (const auto& ref : ship->Rafts) out.push_back(Walled(ref.get()));
        return out;
    }
};

// A 3 x 3 block round the ship's origin (list order x-major: index 4 is its middle) and one raft
// east of its middle row.
TEST_F(RaftWallsTest, ARaftIsWalledInWhileAllEightPlacesRoundItHoldCountedRafts)
{
    std::vector<Engine::Vector3> offsets;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) offsets.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
    offsets.emplace_back(4.0f, 0.0f, 0.0f);
    Ship* ship = MakeShip({}, offsets, {5.0f, 0.0f, -3.0f});
    const std::vector<bool> none(offsets.size(), false);
    std::vector<bool> middle = none;
    middle[4] = true;
    EXPECT_EQ(WalledAll(ship), none) << "not before the rafts are live";
    Step(3);
    EXPECT_EQ(WalledAll(ship), middle) << "the east middle raft (index 7) lacks its east corners";

    // A corner that stops counting opens the middle; counting again closes it.
    ship->Rafts[8]->Disable();
    Step(2);
    EXPECT_EQ(WalledAll(ship), none);
    ship->Rafts[8]->Init();
    Step(2);
    EXPECT_EQ(WalledAll(ship), middle);

    // A walled-in raft that leaves its ship is open at once, and the ship does not mark it again.
    ship->Rafts[4]->transform()->SetParent(nullptr, true);
    EXPECT_EQ(WalledAll(ship), none);
    Step(2);
    EXPECT_EQ(WalledAll(ship), none);
}

// A 3 x 3 block with one more raft: out of its place, the block's first raft walls nothing in; a
// raft far off spreads the ship over so many places that it walls none in (a broken-up hull).
TEST_F(RaftWallsTest, NothingIsWalledInByARaftOffTheLatticeOrOnAHullSpreadFarApart)
{
    struct Case {
        Engine::Vector3 first;
        Engine::Vector3 extra;
        bool middleWalled;
    };
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, true},
                          Case{{0.5f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, false},
                          Case{{0.0f, 0.0f, 0.0f}, {10000.0f, 0.0f, 0.0f}, false}}) {
        std::vector<Engine::Vector3> offsets;
        for (int x = 0; x < 3; ++x)
            for (int z = 0; z < 3; ++z) offsets.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
        offsets[0] = c.first;
        offsets.push_back(c.extra);
        Ship* ship = MakeShip({}, offsets);
        Step(3);
        EXPECT_EQ(Walled(ship->Rafts[4].get()), c.middleWalled) << c.first.x << " " << c.extra.x;
    }
}

} // namespace
} // namespace Velk::Core::Testing
