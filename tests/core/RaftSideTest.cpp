/*
 * Exercises one edge of a raft: when it listens, which colliders it reports and what its probe
 * finds beyond it. Init opens a side and Disable closes it, and a listening side passes what it
 * meets to OnConnectingRaft, which throws until somebody wires it. The tests call OnGetTriggered,
 * TryReport and CallCheck by hand instead of waiting for physics events, so each result depends on
 * that one call. CallCheck is a separate path that hands solid colliders to its own callback and
 * does not use OnConnectingRaft.
 */
#include "CoreFixture.h"

#include "platform/core/GameException.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The arguments of one OnConnectingRaft call, kept in the order they were passed.
struct Report {
    Engine::Vector3 point;
    RaftSide* side;
    Raft* raft;
};

class RaftSideTest : public CoreFixture {
protected:
    // Opens the side and wires it straight to the test, in the place where Raft::Init would wire
    // it to the raft. The callback holds a reference to out, so the vector has to live as long as
    // the side can report.
    RaftSide* ListeningSide(Raft* raft, int index, std::vector<Report>& out)
    {
        RaftSide* side = Side(raft, index);
        side->Init();
        side->OnConnectingRaft = [&out](Engine::Vector3 p, RaftSide* s, Raft* r) { out.push_back({p, s, r}); };
        return side;
    }

    // A solid box on its own object, optionally tagged "Raft".
    Engine::BoxCollider* Solid(const Engine::Vector3& position, bool tagged)
    {
        Engine::GameObject* go = Make("Solid");
        if (tagged) go->SetTag("Raft");
        go->transform()->SetPosition(position);
        return go->AddComponent<Engine::BoxCollider>();
    }
};

TEST_F(RaftSideTest, InitListensAndDisableClosesTheEdge)
{
    Raft* raft = MakeRaft({0, 0, 0});
    RaftSide* side = Side(raft, East);
    EXPECT_FALSE(side->IsInit());

    side->Init();
    EXPECT_TRUE(side->IsInit());
    EXPECT_TRUE(side->gameObject()->activeSelf());
    EXPECT_TRUE(side->SideCollider()->enabled());

    side->Disable();
    EXPECT_FALSE(side->IsInit());
    EXPECT_FALSE(side->gameObject()->activeSelf());
    EXPECT_FALSE(side->SideCollider()->enabled());
    EXPECT_FALSE(side->SideFx()[0]->activeSelf());
    // The report of a closed side is a handler that throws this exact text, not an empty function.
    // FAIL is reached only if the call returns.
    try {
        side->OnConnectingRaft({}, side, raft);
        FAIL() << "a closed side is back on the default report";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Raft side was not set action on trigger");
    }

    // The effects have a switch of their own: TurnFX sets their flag while the side is closed, and
    // the side's object stays inactive.
    side->TurnFX(true);
    EXPECT_TRUE(side->SideFx()[0]->activeSelf());

    // Opened again by hand, a closed edge is back in the scene and listening.
    side->Init();
    EXPECT_TRUE(side->gameObject()->activeSelf());
    EXPECT_TRUE(side->SideCollider()->enabled());
}

TEST_F(RaftSideTest, OnlyTaggedCollidersAreReportedWithTheirBoundsCentreAndRaft)
{
    Raft* raft = MakeRaft({0, 0, 0});
    Raft* other = MakeRaft({2.1f, 0.0f, 0.3f});
    std::vector<Report> reports;
    RaftSide* side = ListeningSide(raft, East, reports);

    // The handler is called directly, so where the box lies has no influence. The missing tag
    // alone makes the side ignore it.
    side->OnGetTriggered(*Solid({1.5f, 0, 0}, false));
    EXPECT_THAT(reports, IsEmpty()) << "untagged colliders are not rafts";

    side->OnGetTriggered(*other->GetComponent<Engine::Collider>());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].point, other->GetComponent<Engine::Collider>()->bounds().center);
    EXPECT_EQ(reports[0].point, Engine::Vector3(2.1f, 0.0f, 0.3f));
    EXPECT_EQ(reports[0].side, side);
    EXPECT_EQ(reports[0].raft, other);

    // This box has the tag but no Raft component. The side passes nullptr on, and it is
    // Raft::OnReciveRaftCollision that refuses it.
    side->OnGetTriggered(*Solid({1.5f, 0, 0}, true));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].raft, nullptr) << "a tagged collider without a raft is reported as none";
}

TEST_F(RaftSideTest, OnlyAListeningSideReportsADeckAcrossItsStrip)
{
    Raft* raft = MakeRaft({0, 0, 0});
    // A deck reaches 0.95 from its centre and a strip 1.15 from the raft's. At 2.05 the near edge
    // lies at 1.10 and crosses the strip, while at 2.15 it lies at 1.20 and misses by 0.05.
    Raft* touching = MakeRaft({2.05f, 0, 0});
    Raft* justClear = MakeRaft({0, 0, -2.15f});
    Engine::Collider& touchingDeck = *touching->GetComponent<Engine::Collider>();
    std::vector<Report> reports;

    RaftSide* west = Side(raft, West);
    EXPECT_FALSE(west->TryReport(touchingDeck)) << "silent";
    RaftSide* east = ListeningSide(raft, East, reports);
    RaftSide* south = ListeningSide(raft, South, reports);
    EXPECT_FALSE(south->TryReport(touchingDeck)) << "listening, but the deck lies off its strip";
    EXPECT_FALSE(south->TryReport(*justClear->GetComponent<Engine::Collider>())) << "a gap past the strip's reach";
    EXPECT_THAT(reports, IsEmpty());

    EXPECT_TRUE(east->TryReport(touchingDeck));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].raft, touching);
    EXPECT_EQ(reports[0].side, east);

    // The strip is a shape for this test only: nothing in the physics world finds it.
    EXPECT_THAT(Engine::Physics::OverlapBox(east->WorldPosition(), {0.05f, 0.05f, 0.05f}, Engine::Quaternion::identity(),
                                            Engine::Physics::AllLayers, Engine::QueryTriggerInteraction::Collide),
                Not(Contains(east->SideCollider())));

    // A listening side that no raft wired complains.
    RaftSide* north = Side(raft, North);
    // Init alone makes the side listen but leaves the default handler, so a deck across the strip
    // ends in its exception, not in a false return.
    north->Init();
    EXPECT_THROW(north->TryReport(*MakeRaft({0, 0, 2.05f})->GetComponent<Engine::Collider>()), GameException);
}

TEST_F(RaftSideTest, CallCheckReportsWhatIsAcrossTheEdgeAndNothingStale)
{
    Raft* raft = MakeRaft({0, 0, 0});
    RaftSide* east = Side(raft, East);
    east->Init();
    // The probe sits at the side's middle plus twice its offset: x = 3.
    Engine::BoxCollider* block = Solid({3.0f, 0.0f, 0.0f}, false);
    std::vector<Engine::Collider*> found;
    east->CallCheck([&](Engine::Collider& c) { found.push_back(&c); });
    EXPECT_THAT(found, ElementsAre(block));

    found.clear();
    // No step runs between the move and the probe, so CallCheck has to see the new position at
    // once.
    block->gameObject()->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    east->CallCheck([&](Engine::Collider& c) { found.push_back(&c); });
    EXPECT_THAT(found, IsEmpty()) << "hits of the previous probe must not be reported again";

    // Triggers are not probed.
    Engine::BoxCollider* trigger = Solid({3.0f, 0.0f, 0.0f}, false);
    // The trigger sits exactly where the block was found before, so only the trigger flag can
    // explain the empty result.
    trigger->SetIsTrigger(true);
    east->CallCheck([&](Engine::Collider& c) { found.push_back(&c); });
    EXPECT_THAT(found, IsEmpty());
}

TEST_F(RaftSideTest, CallCheckProbesOnlyTheFirstLayer)
{
    Raft* raft = MakeRaft({0, 0, 0});
    RaftSide* east = Side(raft, East);
    east->Init();
    std::vector<Engine::Collider*> found;
    const auto probe = [&] {
        found.clear();
        east->CallCheck([&](Engine::Collider& c) { found.push_back(&c); });
    };
    Engine::BoxCollider* block = Solid({3.0f, 0.0f, 0.0f}, false);
    // The box keeps its place throughout, so the layer alone decides whether it is seen. Layer 31
    // is the last one a 32-bit mask can hold.
    const struct {
        int layer;
        bool seen;
    } cases[] = {{0, true}, {1, false}, {8, false}, {31, false}};
    for (const auto& c : cases) {
        block->gameObject()->SetLayer(c.layer);
        probe();
        EXPECT_EQ(found.size(), c.seen ? 1u : 0u) << "layer " << c.layer;
    }

    // Two solids across the edge on the first layer both come back; once one has gone, only the
    // other does.
    block->gameObject()->SetLayer(0);
    // One box is tagged and the other is not, and both are found: unlike OnGetTriggered, the probe
    // ignores the tag. The order of hits is not part of the contract, hence the unordered match.
    Engine::BoxCollider* second = Solid({3.0f, 0.0f, 0.0f}, true);
    probe();
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(block, second));
    block->gameObject()->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    probe();
    EXPECT_THAT(found, ElementsAre(second));
}

TEST_F(RaftSideTest, ResetCapturesTheSideAsItStands)
{
    Raft* raft = MakeRaft({0, 0, 0});
    RaftSide* side = Side(raft, North);
    // Cleared first, so that the value checked below can only have come from Reset reading the
    // transform.
    side->LocalPosition = Engine::Vector3::zero();
    side->transform()->SetLocalPosition({0.0f, 0.0f, 1.5f});
    side->Reset();
    EXPECT_EQ(side->LocalPosition, Engine::Vector3(0.0f, 0.0f, 1.5f));
    EXPECT_EQ(side->SideCollider(), side->GetComponent<Engine::Collider>());
}

} // namespace
} // namespace Velk::Core::Testing
