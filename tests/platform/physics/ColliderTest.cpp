/*
 * Checks the world bounds of colliders, the body each one belongs to, and how overlaps react when
 * a collider changes. Bounds tests set up an object's transform and read the result directly.
 * Overlap tests build objects with the fixture's helpers, advance the simulation with Step, then
 * compare the full list of events an object recorded. Changes made between steps show up in the
 * events after the next Step, so the order of these calls matters.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

namespace PhysicsTests {
namespace {

using Engine::Bounds;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ColliderTest = PhysicsFixture;

// Extents are half sizes, measured from the centre. Comparing axis by axis lets a failure name the
// axis that is off.
void ExpectBounds(const Bounds& b, const Vector3& center, const Vector3& extents)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-4f) << "centre axis " << i;
        EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << "extent axis " << i;
    }
}

// One row of the table below: yaw is in degrees, center and extents are the expected world values,
// and name becomes part of the test's name.
struct BoxBoundsCase {
    const char* name;
    float yaw;
    Vector3 center;
    Vector3 extents;
};

class BoxBoundsTest : public PhysicsFixture, public ::testing::WithParamInterface<BoxBoundsCase> {};

// A box of size (1, 1, 1) centred at (0.5, 0, 0) on an object at (1, 2, 3) scaled (2, 3, 4).
TEST_P(BoxBoundsTest, ScaledAndTurnedFootprint)
{
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    go->transform()->SetLocalScale({2.0f, 3.0f, 4.0f});
    go->transform()->SetRotation(Quaternion::Euler(0.0f, GetParam().yaw, 0.0f));
    auto* box = go->AddComponent<Engine::BoxCollider>();
    // The centre is in local space, so the object's scale and rotation apply to it: 0.5 times the
    // x scale of 2 puts it one unit along the object's right.
    box->SetCenter({0.5f, 0.0f, 0.0f});
    ExpectBounds(box->bounds(), GetParam().center, GetParam().extents);
}

// In the diagonal case the centre offset (1, 0, 0) turns to (0.7071, 0, -0.7071), giving x =
// 1.7071 and z = 3 - 0.7071 = 2.2929. The half sizes 1 and 2 both contribute to each ground axis:
// (1 + 2) * 0.7071 = 2.1213.
INSTANTIATE_TEST_SUITE_P(Cases, BoxBoundsTest,
                         ::testing::Values(BoxBoundsCase{"Straight", 0.0f, {2.0f, 2.0f, 3.0f}, {1.0f, 1.5f, 2.0f}},
                                           // Local right turns to world back: centre moves to -z, the footprint swaps.
                                           BoxBoundsCase{"QuarterTurn", 90.0f, {1.0f, 2.0f, 2.0f}, {2.0f, 1.5f, 1.0f}},
                                           BoxBoundsCase{"Diagonal", 45.0f, {1.7071f, 2.0f, 2.2929f},
                                                         {2.1213f, 1.5f, 2.1213f}}),
                         [](const ::testing::TestParamInfo<BoxBoundsCase>& info) { return info.param.name; });

TEST_F(ColliderTest, RoundShapesScaleByTheLargerPlaneAxis)
{
    GameObject* go = GameObject::Create("Buoy");
    go->transform()->SetPosition({10.0f, 1.0f, 0.0f});
    go->transform()->SetLocalScale({1.0f, 5.0f, 3.0f});
    auto* sphere = go->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    // The larger of the x and z scales is 3, so the radius becomes 0.5 * 3 = 1.5. The y scale of 5
    // has no effect.
    ExpectBounds(sphere->bounds(), {10.0f, 1.0f, 0.0f}, {1.5f, 1.5f, 1.5f});

    GameObject* unit = GameObject::Create("Unit");
    auto* capsule = unit->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2.0f);
    // Height includes the round caps, so the half height is 1 and not 1 plus the radius.
    ExpectBounds(capsule->bounds(), Vector3::zero(), {0.25f, 1.0f, 0.25f});
    // The query sphere reaches in to x = 0.2, inside the capsule's radius of 0.25. The next one
    // stops at z = 0.35 and misses.
    EXPECT_THAT(Engine::Physics::OverlapSphere({0.3f, 0.0f, 0.0f}, 0.1f), ElementsAre(capsule));
    EXPECT_THAT(Engine::Physics::OverlapSphere({0.0f, 0.0f, 0.45f}, 0.1f), IsEmpty());
}

TEST_F(ColliderTest, DisabledColliderHasEmptyBounds)
{
    GameObject* go = Box("Crate", {4.0f, 0.0f, 4.0f});
    auto* box = go->GetComponent<Engine::BoxCollider>();
    box->SetEnabled(false);
    // The box stood at (4, 0, 4), so a zero centre shows that its former position is not reported.
    ExpectBounds(box->bounds(), Vector3::zero(), Vector3::zero());
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyAbove)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    auto* shipBody = Moving(ship);
    GameObject* boat = Box("Boat", Vector3::zero());
    auto* boatBody = Moving(boat);
    boat->transform()->SetParent(ship->transform());
    GameObject* oar = Box("Oar", Vector3::zero());
    // The oar has no body of its own and two above it, on the boat and on the ship, so the search
    // must stop at the boat.
    oar->transform()->SetParent(boat->transform());
    GameObject* free = Box("Free", {5.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_EQ(ship->GetComponent<Engine::Collider>()->attachedRigidbody(), shipBody);
    EXPECT_EQ(oar->GetComponent<Engine::Collider>()->attachedRigidbody(), boatBody);
    EXPECT_EQ(free->GetComponent<Engine::Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, ResizingKeepsTheOverlapAndReachesFurther)
{
    GameObject* ship = Box("Ship", Vector3::zero(), true);
    Moving(ship);
    GameObject* rock = Box("Rock", {0.9f, 0.0f, 0.0f});
    Step(1);
    ASSERT_THAT(Events(rock), ElementsAre("enter:Ship"));

    // The ship now reaches x = 1.5, enough to touch the near side of the reef centred at 1.9.
    ship->GetComponent<Engine::BoxCollider>()->SetSize({3.0f, 1.0f, 3.0f});
    GameObject* reef = Box("Reef", {1.9f, 0.0f, 0.0f});
    Step(1);
    // ElementsAre matches the whole list, so an exit or a second enter caused by the resize would
    // fail here.
    EXPECT_THAT(Events(rock), ElementsAre("enter:Ship")); // same fixture, same overlap
    EXPECT_THAT(Events(reef), ElementsAre("enter:Ship"));
}

TEST_F(ColliderTest, TurningIntoATriggerBeginsItsOverlapsAsTriggerOverlaps)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship)->SetConstraints(Engine::RigidbodyConstraints::FreezeAll); // not pushed out of the rock
    GameObject* rock = Box("Rock", {0.9f, 0.0f, 0.0f});
    Step(2);
    ASSERT_THAT(Events(rock), IsEmpty()); // two solid colliders

    // Nothing moves here: the two boxes already overlap, and the switch alone must make the next
    // step report an enter.
    ship->GetComponent<Engine::Collider>()->SetIsTrigger(true);
    Step(1);
    EXPECT_THAT(Events(rock), ElementsAre("enter:Ship"));
}

} // namespace
} // namespace PhysicsTests
