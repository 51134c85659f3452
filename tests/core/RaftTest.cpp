/*
 * Covers a raft's life from free to joined and back, the slots that carry its crew, and the
 * authored template. A side's report travels through OnReciveRaftCollision to OnRaftCollide. Init
 * wires the sides that are open and does nothing on a raft already live, and Inactivate or Disable
 * must end that state before Init can work again. Slots and placables point at each other, so both
 * links have to change together. Side lists and expected values follow the order east, north,
 * west, south.
 */
#include "CoreFixture.h"

#include "core/Container.h"
#include "core/IPlacable.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/math/Random.h"
#include "platform/render/Gizmos.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;

// Records itself in its container as a crew unit does.
class FakePlacable : public IPlacable {
public:
    Container* container = nullptr;
    // Keeps each MoveTo target, so a test can check how often a unit was moved as well as where
    // to.
    std::vector<Engine::Vector3> moves;

    void MoveTo(const Engine::Vector3& place) override { moves.push_back(place); }
    Container* CurrentContainer() const override { return container; }
    // Leaves the old slot before claiming the new one. In the opposite order, setting the same
    // container twice would leave its slot empty. Null only vacates. Whether the new slot is taken
    // is not checked here, because TryPlaceTo does that.
    void SetCurrentContainer(Container* c) override
    {
        if (container != nullptr) container->Placable = nullptr;
        container = c;
        if (c != nullptr) c->Placable = this;
    }
};

class RaftTest : public CoreFixture {
protected:
    // Side effects are on while the first effect object of every side is active.
    static std::vector<bool> EffectsOn(const Raft* raft)
    {
        std::vector<bool> out;
        for (const auto& side : raft->Sides()) out.push_back(side->SideFx()[0]->activeSelf());
        return out;
    }
    // Reads the objects' own active flag, which a side can have on while its trigger is off, as
    // after Inactivate(true).
    static std::vector<bool> SideObjectsActive(const Raft* raft)
    {
        std::vector<bool> out;
        for (const auto& side : raft->Sides()) out.push_back(side->gameObject()->activeSelf());
        return out;
    }
    static std::vector<bool> TriggersOn(const Raft* raft)
    {
        std::vector<bool> out;
        for (const auto& side : raft->Sides()) out.push_back(side->SideCollider()->enabled());
        return out;
    }
};

TEST_F(RaftTest, ClosestSideIsMeasuredInTheWorldAndTiesGoToTheEarlierSide)
{
    Raft* raft = MakeRaft({10.0f, 0.0f, -4.0f});
    struct Case {
        Engine::Vector3 point;
        int expected;
    };
    // The side middles lie 1 from the centre, so east is at (11, 0, -4) and north at (10, 0, -3).
    // The point (12, 0, -2) is the square root of 5 from both, and east wins because it comes
    // first. Only a strictly nearer side may replace the one already chosen.
    const Case cases[] = {
        {{12.0f, 0.0f, -4.0f}, East},  {{10.0f, 0.0f, -1.0f}, North}, {{7.0f, 0.0f, -4.2f}, West},
        {{10.2f, 0.0f, -9.0f}, South}, {{12.0f, 0.0f, -2.0f}, East},  // east and north tie
        {{8.0f, 0.0f, -6.0f}, West},   // west and south tie
        {{10.0f, 0.0f, -4.0f}, East},  // all four tie
    };
    for (const Case& c : cases) EXPECT_EQ(raft->ClosestRaftSide(c.point), Side(raft, c.expected)) << c.point;
}

TEST_F(RaftTest, ClosestSideOfATurnedRaftTurnsWithIt)
{
    // The point is always due world east of the raft; which edge faces it depends on the turn
    // (a quarter turn to the right brings north round to the east).
    struct Case {
        float yaw;
        int expected;
    };
    // At yaw 60 north points 30 degrees off due east and the east side 60 degrees off, so north is
    // nearer. At yaw -30 the east side is 30 degrees off and south 60, so east stays the answer.
    const Case cases[] = {{0.0f, East}, {90.0f, North}, {180.0f, West}, {270.0f, South}, {-30.0f, East}, {60.0f, North}};
    for (const Case& c : cases) {
        Raft* raft = MakeRaft({10.0f, 0.0f, -4.0f});
        raft->transform()->SetEulerAngles({0.0f, c.yaw, 0.0f});
        EXPECT_EQ(raft->ClosestRaftSide({13.0f, 0.0f, -4.0f}), Side(raft, c.expected)) << "yaw " << c.yaw;
    }

    // A raft of a turned ship, away from the ship's centre: measured through both transforms.
    Engine::GameObject* hull = Make("Hull");
    hull->transform()->SetPosition({-6.0f, 0.0f, 2.0f});
    hull->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The position is local to the hull. A quarter turn carries local +x to world -z, so (2, 0, 0)
    // lands at (-6, 0, 2) + (0, 0, -2) = (-6, 0, 0).
    Raft* raft = MakeRaft({2.0f, 0.0f, 0.0f}, true, hull);
    const Engine::Vector3 centre = raft->WorldPosition();
    // Checked first, so that a wrong parent transform fails here and not as four puzzling side
    // mismatches.
    ASSERT_LT((centre - Engine::Vector3(-6.0f, 0.0f, 0.0f)).magnitude(), 1e-4f) << centre;
    const struct {
        Engine::Vector3 towards;
        int expected;
    } around[] = {{{3, 0, 0}, North}, {{0, 0, -3}, East}, {{-3, 0, 0}, South}, {{0, 0, 3}, West}};
    for (const auto& a : around)
        EXPECT_EQ(raft->ClosestRaftSide(centre + a.towards), Side(raft, a.expected)) << a.towards;
}

TEST_F(RaftTest, InitWiresOnlyOpenSidesAndOnlyOnce)
{
    Raft* raft = MakeRaft({0, 0, 0});
    Raft* other = MakeRaft({5, 0, 0});
    std::vector<std::pair<Raft*, Raft*>> reports;
    raft->OnRaftCollide = [&](Raft* a, Raft* b) { reports.emplace_back(a, b); };

    // Closed before Init, as a side is when a neighbour already covers it. Init must neither open
    // it nor wire it.
    Side(raft, North)->Disable();
    raft->Init();
    EXPECT_TRUE(raft->IsInit());
    EXPECT_THAT(Listening(raft), ElementsAre(true, false, true, true));
    EXPECT_THAT(TriggersOn(raft), ElementsAre(true, false, true, true));

    // Calling the side's handler by hand follows the wiring made by Init: the side reports to the
    // raft, which passes itself and the other raft to OnRaftCollide.
    Side(raft, East)->OnConnectingRaft({}, Side(raft, East), other);
    EXPECT_THAT(reports, ElementsAre(std::make_pair(raft, other)));
    EXPECT_THROW(Side(raft, North)->OnConnectingRaft({}, Side(raft, North), other), GameException)
        << "a closed side is not wired";

    // A second Init must not re-wire (or reopen) anything.
    int rewired = 0;
    // Replaces the raft's wiring with a counter. If the second Init wired the side again, the
    // report below would go to the raft and the count would stay at 0.
    Side(raft, East)->OnConnectingRaft = [&](Engine::Vector3, RaftSide*, Raft*) { ++rewired; };
    raft->Init();
    Side(raft, East)->OnConnectingRaft({}, Side(raft, East), other);
    EXPECT_EQ(rewired, 1);
    EXPECT_THAT(Listening(raft), ElementsAre(true, false, true, true));
}

TEST_F(RaftTest, InitWithEverySideClosedLeavesALiveButDeafRaft)
{
    Raft* raft = MakeRaft({0, 0, 0});
    for (int i = 0; i < 4; ++i) Side(raft, i)->Disable();
    raft->Init();
    // IsInit tells whether the raft is live, not whether any of its sides can still report.
    EXPECT_TRUE(raft->IsInit());
    EXPECT_THAT(Listening(raft), ElementsAre(false, false, false, false));
}

TEST_F(RaftTest, ReportsDropSelfRefuseNullAndForwardTheRest)
{
    Raft* raft = MakeRaft({0, 0, 0});
    Raft* other = MakeRaft({2, 0, 0});
    std::vector<std::pair<Raft*, Raft*>> reports;
    raft->OnRaftCollide = [&](Raft* a, Raft* b) { reports.emplace_back(a, b); };

    // A raft can meet its own collider, and such a report is dropped without an error. A null
    // raft, by contrast, throws.
    raft->OnReciveRaftCollision({}, Side(raft, East), raft);
    EXPECT_TRUE(reports.empty());
    try {
        raft->OnReciveRaftCollision({}, Side(raft, East), nullptr);
        ADD_FAILURE() << "a raft collider without a raft must be refused";
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Other raft is null");
    }
    raft->OnReciveRaftCollision({}, Side(raft, East), other);
    EXPECT_THAT(reports, ElementsAre(std::make_pair(raft, other)));
}

TEST_F(RaftTest, UnwiredRaftOnlyLogsItsReports)
{
    Raft* raft = MakeRaft({0, 0, 0});
    Raft* other = MakeRaft({2, 0, 0});
    Engine::LogCapture log;
    // An unwired raft logs an error and returns, whereas an unwired side throws. The capture has
    // to exist before the call to catch the message.
    EXPECT_NO_THROW(raft->OnReciveRaftCollision({}, Side(raft, East), other));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Raft was not init or not set action on collide"));
}

TEST_F(RaftTest, InactivateResetsSidesToPresentSilentAndGlowing)
{
    Raft* raft = MakeRaft({0, 0, 0});
    // The handler does nothing. It is set so that the check further down can show that Inactivate
    // cleared it.
    raft->OnRaftCollide = [](Raft*, Raft*) {};
    raft->Init();
    Side(raft, West)->Disable(); // closed by a neighbour while on the ship

    // With true, every side goes back to the state of a free raft: its object is present,
    // including the west one closed above, its trigger is off and its effects are on.
    raft->Inactivate(true);
    EXPECT_FALSE(raft->IsInit());
    EXPECT_FALSE(raft->OnRaftCollide);
    EXPECT_THAT(SideObjectsActive(raft), ElementsAre(true, true, true, true));
    EXPECT_THAT(Listening(raft), ElementsAre(false, false, false, false));
    EXPECT_THAT(TriggersOn(raft), ElementsAre(false, false, false, false));
    EXPECT_THAT(EffectsOn(raft), ElementsAre(true, true, true, true));

    // Free again: the next ship that touches it can join it and make it live.
    raft->Init();
    // Init acts only on a raft that is not live, so four listening sides also prove that
    // Inactivate ended the earlier state. West listens as well, because the reset undid its
    // closing.
    EXPECT_THAT(Listening(raft), ElementsAre(true, true, true, true));
}

TEST_F(RaftTest, InactivateWithoutResetOnlyHidesEffectsAndDisableClosesEverything)
{
    Raft* kept = MakeRaft({0, 0, 0});
    kept->Init();
    // With false, only the live flag and the effects change. The sides stay open and keep
    // listening.
    kept->Inactivate(false);
    EXPECT_FALSE(kept->IsInit());
    EXPECT_THAT(Listening(kept), ElementsAre(true, true, true, true));
    EXPECT_THAT(EffectsOn(kept), ElementsAre(false, false, false, false));

    Raft* closed = MakeRaft({4, 0, 0});
    closed->OnRaftCollide = [](Raft*, Raft*) {};
    closed->Init();
    // Disable goes further than Inactivate: the side objects themselves are switched off and the
    // handler is dropped. The effects still read as on, because EffectsOn looks at their own flag.
    closed->Disable();
    EXPECT_FALSE(closed->IsInit());
    EXPECT_FALSE(closed->OnRaftCollide);
    EXPECT_THAT(SideObjectsActive(closed), ElementsAre(false, false, false, false));
    EXPECT_THAT(Listening(closed), ElementsAre(false, false, false, false));
    EXPECT_THAT(EffectsOn(closed), ElementsAre(true, true, true, true)) << "the edge effects come back on";
}

TEST_F(RaftTest, DefaultContainersAreTheFourQuarters)
{
    Raft* raft = MakeRaft({0, 0, 0}, false);
    // Emptied first, so that the offsets read below can only come from SetContainerAsDefault.
    // Their order matters, because placing a unit picks by position in this array.
    raft->Containers.clear();
    raft->SetContainerAsDefault();
    std::vector<Engine::Vector3> offsets;
    for (const Container& c : raft->Containers) offsets.push_back(c.Offeset);
    EXPECT_THAT(offsets, ElementsAre(Engine::Vector3(-0.5f, 0, 0.5f), Engine::Vector3(0.5f, 0, 0.5f),
                                     Engine::Vector3(-0.5f, 0, -0.5f), Engine::Vector3(0.5f, 0, -0.5f)));
    EXPECT_TRUE(raft->HasPlace());
}

TEST_F(RaftTest, PlaceOnRaftDrawsAmongTheEmptyContainersInArrayOrder)
{
    Raft* raft = MakeRaft({4.0f, 0.0f, 2.0f}, false);
    // The slots keep plain pointers to these local objects, which hold slots 0 and 2 for the whole
    // test.
    FakePlacable first, third;
    first.SetCurrentContainer(&raft->Containers[0]);
    third.SetCurrentContainer(&raft->Containers[2]);

    // Empty are slots 1 and 3; the draw indexes that list.
    for (int round = 0; round < 8; ++round) {
        // Draws once to learn the next number and then restores the state, so PlaceOnRaft repeats
        // the same draw. This holds only while PlaceOnRaft makes one Range call from 0 to the
        // number of empty slots before any other draw.
        const Engine::RandomState before = Engine::Random::State();
        const int draw = Engine::Random::Range(0, 2);
        Engine::Random::SetState(before);

        FakePlacable unit;
        raft->PlaceOnRaft(&unit);
        // The draw indexes the list of empty slots and not the whole array: 0 means slot 1 and 1
        // means slot 3.
        Container* expected = &raft->Containers[draw == 0 ? 1 : 3];
        ASSERT_EQ(unit.container, expected) << "round " << round;
        EXPECT_THAT(unit.moves, ElementsAre(raft->Position() + expected->Offeset));
        // Vacates the slot before the unit goes out of scope. Otherwise the slot would keep a
        // dangling pointer and count as full, and the next round would have one gap instead of
        // two.
        unit.SetCurrentContainer(nullptr);
    }
}

TEST_F(RaftTest, PlaceOnRaftWithOneGapAlwaysTakesItAndRefusesAFullRaft)
{
    Raft* raft = MakeRaft({0, 0, 0}, false);
    FakePlacable a, b, c;
    // Slots 0, 1 and 3 are taken, so whatever number is drawn, slot 2 is the only possible result.
    a.SetCurrentContainer(&raft->Containers[0]);
    b.SetCurrentContainer(&raft->Containers[1]);
    c.SetCurrentContainer(&raft->Containers[3]);
    FakePlacable late;
    raft->PlaceOnRaft(&late);
    EXPECT_EQ(late.container, &raft->Containers[2]);
    EXPECT_FALSE(raft->HasPlace());

    FakePlacable extra;
    try {
        // A full raft is refused with an exception, and the unit is left without a container.
        raft->PlaceOnRaft(&extra);
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "You try add placable to full raft");
    }
    EXPECT_EQ(extra.container, nullptr);
}

TEST_F(RaftTest, TryPlaceToAnOccupiedContainerChangesNothing)
{
    Container slot(Engine::Vector3(0.5f, 0.0f, 0.5f));
    FakePlacable sitting, newcomer;
    // The second argument is the raft's position, to which the slot adds its own offset: (2, 0, 0)
    // + (0.5, 0, 0.5) = (2.5, 0, 0.5).
    EXPECT_TRUE(slot.TryPlaceTo(&sitting, {2, 0, 0}));
    EXPECT_EQ(slot.Placable, &sitting);
    EXPECT_THAT(sitting.moves, ElementsAre(Engine::Vector3(2.5f, 0.0f, 0.5f)));

    // Refusal is a plain false, unlike the exception from PlaceOnRaft, and neither the slot nor
    // the newcomer is touched.
    EXPECT_FALSE(slot.TryPlaceTo(&newcomer, {4, 0, 0}));
    EXPECT_EQ(slot.Placable, &sitting);
    EXPECT_EQ(newcomer.container, nullptr);
    EXPECT_TRUE(newcomer.moves.empty());
}

TEST_F(RaftTest, BorderActionsVisitEachSideInOrder)
{
    Raft* raft = MakeRaft({0, 0, 0}, false);
    // Kept in the order of the visits, so the loop below can match each entry with its side and
    // not just count them.
    std::vector<Engine::MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i)
        Side(raft, i)->SideMeshRenderer = Side(raft, i)->gameObject()->AddComponent<Engine::MeshRenderer>();
    raft->ActionWithBorderRenderer([&](Engine::MeshRenderer* r) { renderers.push_back(r); });
    ASSERT_EQ(renderers.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(renderers[static_cast<std::size_t>(i)], Side(raft, i)->SideMeshRenderer.get());

    int meshes = 0;
    raft->ActionWithBorderMesh([&](Engine::MeshFilter*) { ++meshes; });
    EXPECT_EQ(meshes, 4);
}

TEST_F(RaftTest, DebugViewMarksSlotsByOccupancyAndTheSideProbe)
{
    Raft* raft = MakeRaft({4.0f, 0.0f, -2.0f}, false);
    FakePlacable unit;
    unit.SetCurrentContainer(&raft->Containers[1]);
    // The drawn items collect in one shared list, so it is emptied before the test and again after
    // it.
    Engine::Gizmos::Clear();
    raft->OnDrawGizmosSelected();
    Side(raft, North)->OnDrawGizmosSelected();

    const auto& items = Engine::Gizmos::Items();
    // The raft draws four slot cubes and the side then adds one for its probe. The indices below
    // rely on the raft being drawn first.
    ASSERT_EQ(items.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].shape, Engine::Gizmos::Shape::WireCube);
        EXPECT_EQ(items[i].center, raft->WorldPosition() + raft->Containers[i].Offeset + Engine::Vector3(0, 0.5f, 0));
        EXPECT_EQ(items[i].color, i == 1 ? Engine::Color::yellow() : Engine::Color::magenta()) << i;
        EXPECT_EQ(items[i].size, Engine::Vector3(0.25f, 0.25f, 0.25f));
    }
    // North's middle is at z = -2 + 1 = -1, and twice its offset of 1 puts the probe at z = 1, the
    // same rule by which CallCheck finds a box at x = 3.
    EXPECT_EQ(items[4].center, Engine::Vector3(4.0f, 0.0f, 1.0f)) << "the side's middle plus twice its offset";
    EXPECT_EQ(items[4].color, Engine::Color::magenta());
    Engine::Gizmos::Clear();
}

} // namespace
} // namespace Velk::Core::Testing

namespace Velk::Core::Testing {
namespace {

// Empties the resource cache before and after, so the test loads the template afresh and leaves no
// cached copy to later tests.
class RaftTemplateTest : public CoreFixture {
protected:
    RaftTemplateTest() { Engine::Resources::ClearCache(); }
    ~RaftTemplateTest() override { Engine::Resources::ClearCache(); }
};

TEST_F(RaftTemplateTest, AuthoredRaftMeetsWhatTheJoiningCodeReliesOn)
{
    Engine::GameObject* go = Engine::Instantiate(Engine::Resources::LoadTemplate("Rafts/Raft"), {7, 0, 3},
                                                 Engine::Quaternion::identity());
    ASSERT_NE(go, nullptr);
    // Sides ignore colliders without this tag, so a template that lost it could not be joined
    // through OnGetTriggered.
    EXPECT_EQ(go->tag(), "Raft");
    auto* raft = go->GetComponent<Raft>();
    ASSERT_NE(raft, nullptr);
    auto* solid = go->GetComponent<Engine::Collider>();
    ASSERT_NE(solid, nullptr);
    // The deck has to be solid, because the probe in CallCheck skips triggers.
    EXPECT_FALSE(solid->isTrigger());
    EXPECT_FALSE(raft->IsInit());

    ASSERT_EQ(raft->Sides().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        RaftSide* side = Side(raft, i);
        SCOPED_TRACE(side->gameObject()->name);
        EXPECT_EQ(side->LocalPosition, kSideOffsets[i]) << "east, north, west, south at half the lattice spacing";
        EXPECT_EQ(side->transform()->localPosition(), side->LocalPosition);
        ASSERT_NE(side->SideCollider(), nullptr);
        EXPECT_TRUE(side->SideCollider()->isTrigger());
        // The trigger has to sit on the side's own object, since that is where Reset looks for it.
        EXPECT_EQ(side->SideCollider()->gameObject(), side->gameObject());
        EXPECT_NE(side->SideMeshRenderer.get(), nullptr);
        EXPECT_NE(side->SideMeshFilter.get(), nullptr);
        ASSERT_EQ(side->SideFx().size(), 1u);
        EXPECT_TRUE(side->SideFx()[0]->activeSelf());
        // The trigger reaches past the edge, so debris is met before the solids touch.
        const Engine::Bounds b = side->SideCollider()->bounds();
        // Measures how far the trigger reaches outwards. The offsets have length 1, so the dot
        // product is a distance. For east and north the maximum corner lies outside, for west and
        // south the minimum one, and taking the larger result covers both. The bounds line up with
        // the axes because the raft was created unturned.
        EXPECT_GT(std::max(Engine::Vector3::Dot(b.max() - raft->WorldPosition(), kSideOffsets[i]),
                           Engine::Vector3::Dot(b.min() - raft->WorldPosition(), kSideOffsets[i])),
                  solid->bounds().extents.x);
    }
    // The template stores its own slots, so they are compared with the same four offsets, in the
    // same order, that SetContainerAsDefault produces.
    std::vector<Engine::Vector3> offsets;
    for (const Container& c : raft->Containers) offsets.push_back(c.Offeset);
    EXPECT_THAT(offsets, ElementsAre(Engine::Vector3(-0.5f, 0, 0.5f), Engine::Vector3(0.5f, 0, 0.5f),
                                     Engine::Vector3(-0.5f, 0, -0.5f), Engine::Vector3(0.5f, 0, -0.5f)))
        << "the default four-slot layout";
}

} // namespace
} // namespace Velk::Core::Testing
