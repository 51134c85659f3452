#include "CoreFixture.h"

#include "core/ConnectSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <utility>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A one-raft ship at the origin (deck half size 0.95, open sides' strips out to 1.15) and free
// rafts put around it.
class RaftReachTest : public CoreFixture {
protected:
    RaftReachTest()
    {
        ship = MakeShip({TypeOf<ConnectSystem>()}, {Engine::Vector3::zero()});
        Step();
    }
    Ship* ship = nullptr;
};

TEST_F(RaftReachTest, AFreeRaftJoinsWhereItsDeckCrossesAnOpenSideOnly)
{
    const struct {
        const char* what;
        Engine::Vector3 at;
        bool joins;
        std::size_t watched; // ship rafts the reach watches afterwards
    } cases[] = {
        {"across the east strip", {2.05f, 0.0f, 0.3f}, true, 0},
        {"across the north strip, turned", {0.4f, 0.0f, 2.1f}, true, 0},
        {"off a corner: within reach, across no strip", {2.05f, 0.0f, 2.05f}, false, 1},
        {"just past the strip's reach", {2.2f, 0.0f, 0.0f}, false, 1},
        {"out of reach", {3.5f, 0.0f, 0.0f}, false, 0},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A ship of its own for each case, far from the others.
        x += 30.0f;
        Ship* fresh = MakeShip({TypeOf<ConnectSystem>()}, {Engine::Vector3::zero()}, {x, 0.0f, 0.0f});
        Step();
        Raft* debris = MakeRaft(c.at + Engine::Vector3(x, 0.0f, 0.0f));
        if (c.at.x < 1.0f) debris->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 20.0f, 0.0f));
        ASSERT_NE(debris->Reach(), nullptr);
        EXPECT_TRUE(debris->Reach()->IsListening());
        Step(2);
        EXPECT_EQ(debris->IsInit(), c.joins);
        EXPECT_EQ(debris->transform()->parent() == fresh->transform(), c.joins);
        EXPECT_EQ(debris->Reach()->IsListening(), !c.joins) << "the reach listens while the raft is free";
        EXPECT_EQ(debris->Reach()->Watched(), c.watched);
    }
}

TEST_F(RaftReachTest, AFreeRaftLyingHalfInsideAShipGoesDownAndOneAgainstItStays)
{
    // The ship closed round both (every side of its raft has a neighbour), so neither can join.
    Raft* own = ship->Rafts[0].get();
    for (int i = 0; i < 4; ++i) Side(own, i)->Disable();
    Raft* inside = MakeRaft({0.8f, 0.0f, -0.5f});
    Raft* against = MakeRaft({1.9f, 0.0f, 1.9f});
    inside->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // Held where it is, as rafts pressing on it from all round hold a wedged ship.
    ship->GetComponent<Engine::Rigidbody>()->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
    Step(3);
    EXPECT_FALSE(inside->gameObject()->activeSelf()) << "its middle lies on the ship's deck";
    EXPECT_TRUE(against->gameObject()->activeSelf()) << "touching at a corner only";
    EXPECT_FALSE(against->IsInit());
}

TEST_F(RaftReachTest, AWatchedRaftSlidingIntoAnOpenSideJoinsWithoutANewOverlap)
{
    // First met off the corner, where no side feels it.
    Raft* debris = MakeRaft({2.05f, 0.0f, 2.05f});
    Step(2);
    ASSERT_FALSE(debris->IsInit());
    ASSERT_EQ(debris->Reach()->Watched(), 1u);

    // It slides along, its reach overlapping the ship's deck the whole time.
    debris->transform()->SetPosition({2.05f, 0.0f, 1.9f});
    Step(2);
    EXPECT_FALSE(debris->IsInit()) << "still past the strip's end";
    debris->transform()->SetPosition({2.05f, 0.0f, 1.6f});
    Step(2);
    EXPECT_TRUE(debris->IsInit());
    EXPECT_EQ(debris->Position(), Engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(debris->Reach()->Watched(), 0u);
    EXPECT_FALSE(debris->Reach()->IsListening());
}

TEST_F(RaftReachTest, TheWatchEndsWhenTheShipRaftIsOutOfReachAndTheReachReturnsWithFreedom)
{
    Raft* debris = MakeRaft({2.05f, 0.0f, 2.05f});
    Step(2);
    ASSERT_EQ(debris->Reach()->Watched(), 1u);
    debris->transform()->SetPosition({8.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(debris->Reach()->Watched(), 0u);

    // Joined, then cast off again: free rafts listen, ship rafts do not.
    debris->transform()->SetPosition({2.05f, 0.0f, 0.0f});
    Step(2);
    ASSERT_TRUE(debris->IsInit());
    debris->Inactivate(true);
    EXPECT_TRUE(debris->Reach()->IsListening());
    EXPECT_TRUE(debris->Reach()->GetComponent<Engine::Collider>()->enabled());
}

TEST_F(RaftReachTest, TwoShipsMeetWhereTheirDecksTouchEachThroughItsNearestOpenSide)
{
    Ship* other = MakeShip({TypeOf<ConnectSystem>()}, {Engine::Vector3::zero()}, {6.0f, 0.0f, 0.3f});
    std::vector<std::pair<Raft*, Raft*>> mine, theirs;
    ship->OnRaftConnect = [&](Raft* a, Raft* b) { mine.emplace_back(a, b); };
    other->OnRaftConnect = [&](Raft* a, Raft* b) { theirs.emplace_back(a, b); };
    Raft* own = ship->Rafts[0].get();
    Raft* their = other->Rafts[0].get();
    Step();
    other->GetComponent<Engine::Rigidbody>()->SetVelocity({-4.0f, 0.0f, 0.0f});

    RunSeconds(0.5f);
    EXPECT_THAT(mine, IsEmpty()) << "closing in, not touching yet";
    RunSeconds(1.0f);
    EXPECT_THAT(mine, ElementsAre(std::make_pair(own, their)));
    EXPECT_THAT(theirs, ElementsAre(std::make_pair(their, own)));
    EXPECT_THAT(Listening(own), ElementsAre(true, true, true, true)) << "meeting closes no side";
}

} // namespace
} // namespace Velk::Core::Testing
