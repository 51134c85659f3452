/*
 * Checks the group that tells a camera which objects to frame: its member list, its weighted
 * centre and its bounding sphere. The group keeps results between calls, so many tests change the
 * scene step by step and compare its answer with one worked out afresh, either by the static
 * Extent or by a second group given the same members. Members are transforms with a weight and a
 * radius, and their children count as well when they carry an enabled collider.
 */
#include "platform/camera/CameraTargetGroup.h"

#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

class CameraTargetGroupTest : public Testing::EngineFixture {
protected:
    // Creates an object at the given position without adding it to the group.
    Transform* At(const Vector3& p)
    {
        Transform* t = Make("Member")->transform();
        t->SetPosition(p);
        return t;
    }

    CameraTargetGroup* group = Make("Rig")->AddComponent<CameraTargetGroup>();
};

TEST_F(CameraTargetGroupTest, AddFindRemoveKeepOneEntryPerTransform)
{
    Transform* a = At({0.0f, 0.0f, 0.0f});
    Transform* b = At({4.0f, 0.0f, 0.0f});
    // The unusual weight and radius make the later call with 1 and 1 recognisable: if it replaced
    // the entry, the checks on weight 0 and radius 5 would fail.
    group->AddMember(a, 0.0f, 5.0f);
    group->AddMember(b, 1.0f, 3.0f);
    group->AddMember(a, 1.0f, 1.0f); // already there: unchanged
    group->AddMember(nullptr, 1.0f, 1.0f);
    ASSERT_EQ(group->m_Targets.size(), 2u);
    EXPECT_EQ(group->FindMember(a), 0);
    EXPECT_EQ(group->FindMember(b), 1);
    EXPECT_EQ(group->m_Targets[0].weight, 0.0f);
    EXPECT_EQ(group->m_Targets[0].radius, 5.0f);

    // Removing the first entry closes the gap, so the index of b drops from 1 to 0. An index
    // obtained before a removal is no longer valid after it.
    group->RemoveMember(a);
    EXPECT_EQ(group->FindMember(a), -1);
    EXPECT_EQ(group->FindMember(b), 0);
    group->RemoveMember(a); // absent: nothing happens
    EXPECT_EQ(group->m_Targets.size(), 1u);
}

TEST_F(CameraTargetGroupTest, CentreIsWeightedAndZeroWeightOrDestroyedMembersDoNotCount)
{
    group->AddMember(At({0.0f, 0.0f, 0.0f}), 1.0f, 1.0f);
    group->AddMember(At({9.0f, 0.0f, 0.0f}), 2.0f, 1.0f);
    Transform* ignored = At({-100.0f, 0.0f, 0.0f});
    group->AddMember(ignored, 0.0f, 50.0f);
    // (0 * 1 + 9 * 2) / 3 = 6; the member at -100 has weight 0 and adds nothing.
    EXPECT_EQ(group->Center(), Vector3(6.0f, 0.0f, 0.0f));
    // The frame is centred on the box round both members (-1 to 10), not on the weighted centre.
    EXPECT_EQ(group->BoundingSphere().position, Vector3(4.5f, 0.0f, 0.0f));
    // Half the width of that box: (10 + 1) / 2 = 5.5. The ignored member's radius of 50 plays no
    // part.
    EXPECT_FLOAT_EQ(group->BoundingSphere().radius, 5.5f);

    // Giving the far member weight pulls the centre to (0 + 18 - 100) / 4 = -20.5. This proves
    // that it counts before it is destroyed, so the return to 6 afterwards is due to the
    // destruction.
    group->m_Targets[2].weight = 1.0f;
    EXPECT_LT(group->Center().x, 0.0f);
    Object::Destroy(ignored->gameObject());
    Step();
    EXPECT_EQ(group->m_Targets.size(), 3u) << "entries stay so indices do not shift";
    EXPECT_EQ(group->Center(), Vector3(6.0f, 0.0f, 0.0f));
}

// With no weight the second member leaves a sphere of radius 0 round the first. At full weight the
// sphere spans both, half of 10. In between it must grow with each step, so that a member fading
// in does not make the camera jump.
TEST_F(CameraTargetGroupTest, FadingMemberWidensTheSphereByItsWeight)
{
    group->AddMember(At({0.0f, 0.0f, 0.0f}), 1.0f, 0.0f);
    group->AddMember(At({0.0f, 0.0f, 10.0f}), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(group->BoundingSphere().radius, 0.0f);
    float last = 0.0f;
    for (float w : {0.25f, 0.5f, 1.0f}) {
        group->m_Targets[1].weight = w;
        const float r = group->BoundingSphere().radius;
        EXPECT_GT(r, last) << w;
        last = r;
    }
    EXPECT_FLOAT_EQ(last, 5.0f);
}

// The group keeps which children of a member carry a collider between frames; every change to the
// children or their colliders must still reach the frame, exactly as a fresh look would see it.
TEST_F(CameraTargetGroupTest, FramedChildrenFollowEveryChangeOfChildrenAndColliders)
{
    Transform* ship = At({0.0f, 0.0f, 0.0f});
    // Passing false keeps the child's local values when it is attached, and the local position is
    // then set relative to the ship.
    auto child = [&](const Vector3& local) {
        Transform* t = Make("Child")->transform();
        t->SetParent(ship, false);
        t->SetLocalPosition(local);
        return t;
    };
    Transform* east = child({4.0f, 0.0f, 0.0f});
    BoxCollider* eastBox = east->gameObject()->AddComponent<BoxCollider>();
    Transform* west = child({-2.0f, 0.0f, 0.0f}); // no collider yet
    group->AddMember(ship, 1.0f, 0.0f);

    // The cases run in order on the same objects, so each one starts from the scene the previous
    // one left. Moving or removing a row changes the expected values after it.
    struct Case {
        std::string change;
        std::function<void()> apply;
        // Halfway between the outermost points, counting the member itself at 0. At the start that
        // is (0 + 4) / 2 = 2; with west solid at -2 it is (-2 + 4) / 2 = 1; with east disabled,
        // (-2 + 0) / 2 = -1; with the new child at 10, (-2 + 10) / 2 = 4.
        float middleX; // of the member and its solid children
    };
    // Still null while the table is built. The lambdas capture these by reference, so later rows
    // use the objects that earlier rows created.
    BoxCollider* westBox = nullptr;
    BoxCollider* westSpare = nullptr;
    Transform* far = nullptr;
    const std::vector<Case> cases = {
        {"start: one solid child", [] {}, 2.0f},
        {"a collider added to a child", [&] { westBox = west->gameObject()->AddComponent<BoxCollider>(); }, 1.0f},
        {"a collider disabled", [&] { eastBox->SetEnabled(false); }, -1.0f},
        {"the collider enabled again", [&] { eastBox->SetEnabled(true); }, 1.0f},
        {"a child deactivated", [&] { east->gameObject()->SetActive(false); }, -1.0f},
        {"a child activated again", [&] { east->gameObject()->SetActive(true); }, 1.0f},
        {"a new solid child",
         [&] {
             far = child({10.0f, 0.0f, 0.0f});
             far->gameObject()->AddComponent<BoxCollider>();
         },
         4.0f},
        {"a child moved", [&] { west->SetLocalPosition({-6.0f, 0.0f, 0.0f}); }, 2.0f},
        {"a child taken off the member", [&] { west->SetParent(nullptr); }, 5.0f},
        {"that child back", [&] { west->SetParent(ship); }, 2.0f},
        {"a second collider beside the first",
         [&] {
             westSpare = west->gameObject()->AddComponent<BoxCollider>();
             westSpare->SetEnabled(false);
         },
         2.0f},
        // Marked, not yet swept: the disabled spare is the child's collider now.
        {"the first collider destroyed", [&] { Object::Destroy(westBox); }, 5.0f},
        {"the sweep", [&] { Step(); }, 5.0f},
        {"the spare enabled", [&] { westSpare->SetEnabled(true); }, 2.0f},
        {"a child destroyed",
         [&] {
             Object::Destroy(far->gameObject());
             Step();
         },
         -1.0f},
    };
    for (const Case& c : cases) {
        c.apply();
        // The fresh result is checked against the hand-worked middle first, then the group against
        // the fresh result. A failure thus shows whether the calculation or the kept data is at
        // fault.
        const CameraTargetGroup::Sphere fresh = CameraTargetGroup::Extent(*ship);
        EXPECT_FLOAT_EQ(fresh.position.x, c.middleX) << c.change;
        EXPECT_EQ(group->Center(), fresh.position) << c.change;
        // The two radii can be equal because the member was added with a radius of 0, so the group
        // has no margin to add.
        EXPECT_EQ(group->BoundingSphere().radius, fresh.radius) << c.change;
    }
}

// The group's kept extent must have the very bits of one read afresh, under a turned and scaled
// chain too: the framing decides where the sea places pickups and enemies.
// Framing the ship (its rafts are its solid children) and framing one raft of it (the ship is
// the raft's parent, whose turn of the raft's points is kept while the ship only moves).
class KeptExtentTest : public CameraTargetGroupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptExtentTest, HasTheBitsOfAFreshOneAfterEveryMove)
{
    // True frames a single raft, false the whole ship. Both runs apply the same list of changes to
    // the same kind of scene.
    const bool framesRaft = GetParam();
    // Turned and unevenly scaled parents with fractional values make rounding matter: doing the
    // same sums in another order could alter the last bits, which is what this test looks for.
    Transform* sea = At({0.3f, 0.0f, -1.7f});
    sea->SetLocalEulerAngles({0.0f, 33.0f, 0.0f});
    sea->SetLocalScale({1.1f, 1.0f, 0.9f});
    Transform* ship = Make("Ship")->transform();
    ship->SetParent(sea, false);
    ship->SetLocalPosition({5.13f, 0.0f, 2.71f});
    ship->SetLocalEulerAngles({0.0f, 71.3f, 0.0f});
    std::vector<Transform*> rafts;
    for (int i = 0; i < 5; ++i) {
        Transform* raft = Make("Raft")->transform();
        raft->SetParent(ship, false);
        // Spreads the rafts in x and cycles z through three rows, so they do not lie on one line.
        // The last raft, for instance, sits at x = 1.37 * 4 - 2.1 = 3.38 and z = 0.77.
        raft->SetLocalPosition({1.37f * static_cast<float>(i) - 2.1f, 0.0f, 0.77f * static_cast<float>(i % 3)});
        raft->gameObject()->AddComponent<BoxCollider>();
        rafts.push_back(raft);
    }
    // The crew has no collider, so walking about must not alter the frame, although it does move a
    // transform below the member.
    Transform* crew = Make("Crew")->transform();
    crew->SetParent(rafts[1], false);
    Transform* framed = framesRaft ? rafts[1] : ship;
    // A framed raft's solid child, on the deck beside the crew.
    Transform* gun = nullptr;
    if (framesRaft) {
        gun = Make("Gun")->transform();
        gun->SetParent(rafts[1], false);
        gun->SetLocalPosition({0.45f, 0.0f, -0.35f});
        gun->gameObject()->AddComponent<BoxCollider>();
    }
    group->AddMember(framed, 1.0f, 0.5f);

    // Comparing bit patterns is stricter than comparing floats, which treats 0 and -0 as equal.
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    struct Case {
        std::string change;
        std::function<void()> apply;
    };
    // These changes also add up from row to row. The row in which nothing moved asks again
    // straight away, so the kept result is checked as well as the one just worked out.
    const std::vector<Case> cases = {
        {"start", [] {}},
        {"nothing moved", [] {}},
        {"the ship moved", [&] { ship->SetLocalPosition({5.91f, 0.0f, 2.03f}); }},
        {"the ship turned", [&] { ship->SetLocalEulerAngles({0.0f, 12.9f, 0.0f}); }},
        {"the parent moved", [&] { sea->SetPosition({-3.3f, 0.0f, 8.1f}); }},
        {"the parent turned", [&] { sea->SetLocalEulerAngles({0.0f, -47.0f, 0.0f}); }},
        {"a raft moved in the ship", [&] { rafts[3]->SetLocalPosition({9.5f, 0.0f, -4.25f}); }},
        {"crew walked on a raft", [&] { crew->SetLocalPosition({0.4f, 0.0f, 0.2f}); }},
        {"a solid child of the member moved",
         [&] { (framesRaft ? gun : rafts[2])->SetLocalPosition({-0.65f, 0.0f, 0.15f}); }},
        {"the ship moved by world position", [&] { ship->SetPosition({-7.77f, 0.0f, 1.23f}); }},
        {"the ship scaled", [&] { ship->SetLocalScale({1.3f, 1.0f, 0.7f}); }},
        {"the ship and its parent moved together",
         [&] {
             // Both changes happen before the group is asked again, so it must notice them
             // together and not just one per call.
             ship->SetLocalPosition({2.2f, 0.0f, -0.6f});
             sea->SetLocalEulerAngles({0.0f, 101.0f, 0.0f});
         }},
        {"the ship taken out of its parent", [&] { ship->SetParent(nullptr); }},
        {"the ship moved at the top of the scene", [&] { ship->SetLocalPosition({-4.41f, 0.0f, 12.9f}); }},
        {"the ship turned at the top of the scene", [&] { ship->SetLocalEulerAngles({0.0f, -33.3f, 0.0f}); }},
        {"a raft moved in the ship at the top of the scene", [&] { rafts[1]->SetLocalPosition({-6.5f, 0.0f, 3.25f}); }},
        {"a solid child moved at the top of the scene",
         [&] { (framesRaft ? gun : rafts[4])->SetLocalPosition({1.85f, 0.0f, -0.95f}); }},
        {"the ship put back, keeping its local values", [&] { ship->SetParent(sea, false); }},
    };
    for (const Case& c : cases) {
        c.apply();
        const CameraTargetGroup::Sphere fresh = CameraTargetGroup::Extent(*framed);
        const Vector3 centre = group->Center();
        // Asked after Center, so the two calls must agree on the same scene whichever of them does
        // the work.
        const CameraTargetGroup::Sphere kept = group->BoundingSphere();
        EXPECT_EQ(bits(centre.x), bits(fresh.position.x)) << c.change;
        EXPECT_EQ(bits(centre.y), bits(fresh.position.y)) << c.change;
        EXPECT_EQ(bits(centre.z), bits(fresh.position.z)) << c.change;
        // The member's radius of 0.5 is added on top of the extent. That further arithmetic is why
        // the radius is compared with a small tolerance and not bit by bit.
        EXPECT_FLOAT_EQ(kept.radius, fresh.radius + 0.5f) << c.change;
    }
}

// Runs the test once for each value and names the runs after what they frame.
INSTANTIATE_TEST_SUITE_P(Members, KeptExtentTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ARaft" : "TheShip"); });

// A still frame is kept between calls; every change that reframes must still reach it.
TEST_F(CameraTargetGroupTest, AStillFrameIsKeptUntilAWeightARadiusAMemberOrAMoveChangesIt)
{
    Transform* a = At({0.0f, 0.0f, 0.0f});
    Transform* b = At({8.0f, 0.0f, 0.0f});
    group->AddMember(a, 1.0f, 1.0f);
    group->AddMember(b, 0.5f, 2.0f);
    // A group created on the spot has nothing kept, so with the same members it gives the answer a
    // full calculation would. Both are compared bit by bit, because a frame that is nearly right
    // would still be a stale one.
    auto same = [&](const char* change) {
        CameraTargetGroup* fresh = Make("Fresh rig")->AddComponent<CameraTargetGroup>();
        fresh->m_Targets = group->m_Targets;
        const CameraTargetGroup::Sphere want = fresh->BoundingSphere();
        const CameraTargetGroup::Sphere got = group->BoundingSphere();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.position.x), std::bit_cast<std::uint32_t>(want.position.x)) << change;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.radius), std::bit_cast<std::uint32_t>(want.radius)) << change;
    };
    same("first frame");
    same("nothing changed");
    // Weights and radii are plain fields written from outside. No method of the group is called
    // for the change, so it has to discover it when next asked.
    group->m_Targets[1].weight = 0.75f;
    same("a member faded in further");
    group->m_Targets[0].radius = 4.0f;
    same("a margin grew");
    b->SetPosition({11.0f, 0.0f, 0.0f});
    same("a member moved");
    // The new member joins with no weight, far to the left at -30. Its position must stay out of
    // the frame until the weight below rises above zero.
    group->AddMember(At({-30.0f, 0.0f, 0.0f}), 0.0f, 1.0f);
    same("a member joined with no weight yet");
    group->m_Targets[2].weight = 0.1f;
    same("it starts to count");
    // Back to zero weight while the entry stays in the list, so the length of the list alone
    // cannot reveal the change.
    group->m_Targets[2].weight = 0.0f;
    same("the last member stopped counting");
    group->RemoveMember(a);
    same("a member left");
    // The entry and its weight stay as they were; just the state of the object behind it differs.
    b->gameObject()->SetActive(false);
    same("a member's object went inactive");
}

TEST_F(CameraTargetGroupTest, EmptyGroupCentresOnItsOwnObjectAndIsFoundInTheScene)
{
    // A position away from the origin shows that the centre comes from the group's own transform
    // and is not simply zero.
    group->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_EQ(group->Center(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(CameraTargetGroup::FindInScene(), group);
    // The search passes over a group whose object is inactive, so callers must be ready for a null
    // result.
    group->gameObject()->SetActive(false);
    EXPECT_EQ(CameraTargetGroup::FindInScene(), nullptr);
}

} // namespace
} // namespace Engine
