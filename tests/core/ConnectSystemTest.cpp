#include "CoreFixture.h"

#include "core/ConnectSystem.h"
#include "platform/core/GameException.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;

class ConnectSystemTest : public CoreFixture {
protected:
    // A ship away from the origin so that local and world positions differ.
    Ship* JoiningShip(const std::vector<Engine::Vector3>& rafts = {Engine::Vector3::zero()})
    {
        Ship* ship = MakeShip({TypeOf<ConnectSystem>()}, rafts, kShipAt, false);
        Step();
        return ship;
    }
    static inline const Engine::Vector3 kShipAt{3.0f, 0.0f, -1.0f};
};

TEST_F(ConnectSystemTest, DebrisJoinsOnTheSideItTouchedAndBothFacingSidesClose)
{
    struct Case {
        const char* name;
        int touched;
        Engine::Vector3 debrisNear; // where the debris floats, relative to the ship raft
        int facing;
    };
    const Case cases[] = {
        {"east", East, {2.3f, 0.0f, 0.4f}, West},
        {"north", North, {-0.3f, 0.0f, 2.2f}, South},
        {"west", West, {-2.1f, 0.0f, -0.5f}, East},
        {"south", South, {0.2f, 0.0f, -2.4f}, North},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* ship = JoiningShip();
        Raft* self = ship->Rafts[0].get();
        Raft* debris = MakeRaft(kShipAt + c.debrisNear, false);
        debris->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});

        ship->OnRaftConnect(self, debris);

        EXPECT_EQ(debris->transform()->parent(), ship->transform());
        EXPECT_EQ(debris->Position(), 2.0f * kSideOffsets[c.touched]);
        EXPECT_EQ(debris->WorldPosition(), kShipAt + 2.0f * kSideOffsets[c.touched]);
        EXPECT_NEAR(Engine::Quaternion::Angle(debris->transform()->rotation(), self->transform()->rotation()), 0.0f,
                    1e-3f);
        EXPECT_FALSE(Side(self, c.touched)->IsInit());
        EXPECT_FALSE(Side(self, c.touched)->gameObject()->activeSelf());
        EXPECT_FALSE(Side(debris, c.facing)->gameObject()->activeSelf());
        EXPECT_TRUE(debris->IsInit()) << "the dispatcher made it live";
        for (int i = 0; i < 4; ++i) {
            if (i != c.facing) {
                EXPECT_TRUE(Side(debris, i)->IsInit()) << "side " << i;
            }
        }
        EXPECT_EQ(ship->Rafts.size(), 2u);
        EXPECT_EQ(ship->Rafts.back().get(), debris);
    }
}

TEST_F(ConnectSystemTest, JoinedRaftReportsThroughTheShip)
{
    Ship* ship = JoiningShip();
    Raft* self = ship->Rafts[0].get();
    Raft* debris = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0, 0), false);
    ship->OnRaftConnect(self, debris);

    std::vector<std::pair<Raft*, Raft*>> seen;
    ship->OnRaftConnect = [&](Raft* a, Raft* b) { seen.emplace_back(a, b); };
    Raft* next = MakeRaft(kShipAt + Engine::Vector3(4.2f, 0, 0), false);
    Side(debris, East)->OnConnectingRaft({}, Side(debris, East), next);
    EXPECT_THAT(seen, ElementsAre(std::make_pair(debris, next)));
}

TEST_F(ConnectSystemTest, CornerJoinClosesSidesWithEdgeNeighboursOnly)
{
    // An L of three rafts; the newcomer fills the corner at (2, 0, 0): edge neighbour of the
    // rafts at the origin and at (2, 0, 2), diagonal to the one at (0, 0, 2).
    Ship* ship = JoiningShip({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    Raft* origin = ship->Rafts[0].get();
    Raft* diagonal = ship->Rafts[1].get();
    Raft* above = ship->Rafts[2].get();
    Raft* debris = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0.0f, -0.3f), false);

    ship->OnRaftConnect(origin, debris);

    EXPECT_EQ(debris->Position(), Engine::Vector3(2, 0, 0));
    EXPECT_THAT(Listening(debris), ElementsAre(true, false, false, true));  // north and west closed
    EXPECT_THAT(Listening(origin), ElementsAre(false, true, true, true));   // east closed
    EXPECT_THAT(Listening(above), ElementsAre(true, true, true, false));    // south closed
    EXPECT_THAT(Listening(diagonal), ElementsAre(true, true, true, true));  // untouched
}

TEST_F(ConnectSystemTest, SecondReportOfTheSameDebrisDoesNotJoinAgain)
{
    Ship* ship = JoiningShip({{0, 0, 0}, {0, 0, 2}});
    Raft* debris = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0.0f, 1.0f), false);
    ship->OnRaftConnect(ship->Rafts[0].get(), debris);
    const Engine::Vector3 placed = debris->Position();
    ship->OnRaftConnect(ship->Rafts[1].get(), debris);
    EXPECT_EQ(debris->Position(), placed);
    EXPECT_EQ(ship->Rafts.size(), 3u);
}

TEST_F(ConnectSystemTest, DebrisAcrossACornerJoinsThroughTheOpenSideNeverOntoATakenCell)
{
    // Two pieces of debris reach the same raft in one step: the first takes the east cell, the
    // second lies across the south-east corner, nearer the east side (closed now) than the south
    // side that reported it. Joined through the nearer side it would sit on the first one's cell,
    // a free raft wedged in the hull for good.
    Ship* ship = JoiningShip();
    Raft* self = ship->Rafts[0].get();
    Raft* first = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0.0f, 0.0f), false);
    Raft* second = MakeRaft(kShipAt + Engine::Vector3(2.0f, 0.0f, -1.6f), false);
    ASSERT_EQ(self->ClosestRaftSide(second->WorldPosition()), Side(self, East)) << "the fixture needs the closed side nearer";

    ship->OnRaftConnect(self, first);
    ship->OnRaftConnect(self, second);

    EXPECT_EQ(first->Position(), 2.0f * kSideOffsets[East]);
    EXPECT_EQ(second->Position(), 2.0f * kSideOffsets[South]);
    EXPECT_EQ(second->transform()->parent(), ship->transform());
    EXPECT_FALSE(Side(self, South)->IsInit());
    EXPECT_EQ(ship->Rafts.size(), 3u);
}

TEST_F(ConnectSystemTest, RaftWithEverySideClosedTakesNoDebris)
{
    Ship* ship = JoiningShip();
    Raft* self = ship->Rafts[0].get();
    for (int i = 0; i < 4; ++i) Side(self, i)->Disable();
    Raft* debris = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0.0f, 0.0f), false);
    const Engine::Vector3 floating = debris->WorldPosition();

    ship->OnRaftConnect(self, debris);

    EXPECT_NE(debris->transform()->parent(), ship->transform());
    EXPECT_EQ(debris->WorldPosition(), floating);
    EXPECT_EQ(ship->Rafts.size(), 1u);
}

TEST_F(ConnectSystemTest, JoinPopStartsAtOnceAndEndsAtExactlyUnitScale)
{
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.05f, 0.07f, 0.3f}) {
        SCOPED_TRACE(dt);
        Ship* ship = JoiningShip();
        Step(1, dt);
        Raft* debris = MakeRaft(kShipAt + Engine::Vector3(2.2f, 0, 0), false);
        ship->OnRaftConnect(ship->Rafts[0].get(), debris);
        const Engine::Transform* t = debris->transform();
        EXPECT_FLOAT_EQ(t->localScale().x, 1.2f - 3.0f * dt) << "the first shrink is in the frame of the join";

        int frames = 0;
        // Exact comparisons: Vector3's == forgives the last bits, the pop must not.
        const auto exactlyOne = [t] {
            const Engine::Vector3 s = t->localScale();
            return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
        };
        while (!exactlyOne() && frames < 100) {
            EXPECT_GT(t->localScale().x, 0.0f);
            Step(1, dt);
            ++frames;
        }
        const Engine::Vector3 s = t->localScale();
        EXPECT_EQ(s.x, 1.0f);
        EXPECT_EQ(s.y, 1.0f);
        EXPECT_EQ(s.z, 1.0f);
        // One shrink per frame until it is no longer larger than 1, then the snap; a last shrink
        // that lands exactly on 1 makes the snap invisible.
        const int shrinks = static_cast<int>(std::ceil(0.2f / (3.0f * dt) - 1e-3f));
        EXPECT_GE(frames, shrinks - 1);
        EXPECT_LE(frames, shrinks + 1);
        Step(3, dt);
        EXPECT_EQ(t->localScale().x, 1.0f) << "and stays there";
    }
}

TEST_F(ConnectSystemTest, NeedsAShip)
{
    Engine::GameObject* go = Make("NotAShip");
    auto* consumer = go->AddComponent<SystemConsumer>();
    EXPECT_THROW(consumer->AddSystem<ConnectSystem>(), GameException);
}

} // namespace
} // namespace Velk::Core::Testing
