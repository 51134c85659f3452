/*
 * Checks the overlap queries of Physics by placing a few colliders and comparing the hits with
 * geometry worked out by hand. No test here steps the loop, so a query has to take up by itself
 * what was created, turned or moved before it. Shapes matter in x and z, and the tests keep y at
 * zero throughout. The parameterised suites build the same scene for each row of a table and vary
 * the probe or the trigger rule. Where several hits are expected, they are compared without regard
 * to order.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

#include <array>

namespace PhysicsTests {
namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Quaternion;
using Engine::Vector3;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using PhysicsTest = PhysicsFixture;

// Each row feeds both tests below, so its size must give the same answer as a sphere's radius and
// as a box's half size. A box reaches 1.414 times farther at its corners, and the rows are chosen
// so that this does not change the result.
struct ProbeCase {
    const char* name;
    Vector3 center;
    float size; // sphere radius, or box half size
    bool hit;
};

// A 2 x 2 box turned 45 degrees: a diamond reaching 1.414 along x and z, whose bounding square
// holds points the diamond does not.
class DiamondTest : public PhysicsFixture, public ::testing::WithParamInterface<ProbeCase> {
protected:
    void SetUp() override
    {
        GameObject* go = Box("Diamond", Vector3::zero(), false, {2.0f, 1.0f, 2.0f});
        go->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    }
};

// Tip lies inside, at 1.3 of 1.414. PastTheTip is 0.086 beyond the tip, more than its radius of
// 0.05. For BoundingSquareCorner, x + z is 2.4 against 1.414 on the slanted side, which leaves it
// about 0.70 away.
TEST_P(DiamondTest, SphereTestsTheExactShape)
{
    EXPECT_EQ(Physics::OverlapSphere(GetParam().center, GetParam().size).size(), GetParam().hit ? 1u : 0u);
}

// The probe is not turned, so its nearest side or corner decides: PastTheTip begins at x = 1.45,
// and BoundingSquareCorner has its near corner at (1.1, 0, 1.1), inside the bounding square but
// with x + z = 2.2.
TEST_P(DiamondTest, BoxTestsTheExactShape)
{
    const Vector3 half{GetParam().size, GetParam().size, GetParam().size};
    EXPECT_EQ(Physics::OverlapBox(GetParam().center, half).size(), GetParam().hit ? 1u : 0u);
}

// The row's name becomes part of the test's name, so GoogleTest needs it unique in the suite and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DiamondTest,
                         ::testing::Values(ProbeCase{"Tip", {1.3f, 0.0f, 0.0f}, 0.05f, true},
                                           ProbeCase{"PastTheTip", {1.5f, 0.0f, 0.0f}, 0.05f, false},
                                           ProbeCase{"BoundingSquareCorner", {1.2f, 0.0f, 1.2f}, 0.1f, false},
                                           ProbeCase{"Edge", {0.65f, 0.0f, 0.65f}, 0.1f, true}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST_F(PhysicsTest, BoxQueriesAgainstACircle)
{
    // Built by hand because Box would add a box collider, which the queries would find as well.
    GameObject* go = GameObject::Create("Buoy");
    go->AddComponent<Engine::SphereCollider>()->SetRadius(1.0f);
    // Inside the circle's bounding square, but the box's near corner (0.8, 0.8) is outside it.
    EXPECT_THAT(Physics::OverlapBox({0.9f, 0.0f, 0.9f}, {0.1f, 0.1f, 0.1f}), IsEmpty());
    // Beside the circle, straight the box stops short of it (1.04); turned 45 degrees its tip
    // reaches in (0.957).
    const Vector3 beside{1.24f, 0.0f, 0.0f};
    const Vector3 half{0.2f, 0.2f, 0.2f};
    EXPECT_THAT(Physics::OverlapBox(beside, half), IsEmpty());
    EXPECT_EQ(Physics::OverlapBox(beside, half, Quaternion::Euler(0.0f, 45.0f, 0.0f)).size(), 1u);
}

// The raft covers x from -0.5 to 0.5 and the unit 0 to 1, so a sphere of radius 1 at 0.25 reaches
// both and the mask alone decides. Bit n of the mask stands for layer n.
TEST_F(PhysicsTest, LayerMaskPicksLayers)
{
    GameObject* raft = Box("Raft", Vector3::zero());
    raft->SetLayer(8);
    GameObject* unit = Box("Unit", {0.5f, 0.0f, 0.0f});
    unit->SetLayer(9);
    auto* raftCollider = raft->GetComponent<Collider>();
    auto* unitCollider = unit->GetComponent<Collider>();

    EXPECT_THAT(Physics::OverlapSphere({0.25f, 0.0f, 0.0f}, 1.0f, 1 << 8), UnorderedElementsAre(raftCollider));
    EXPECT_THAT(Physics::OverlapSphere({0.25f, 0.0f, 0.0f}, 1.0f, 1 << 9), UnorderedElementsAre(unitCollider));
    EXPECT_THAT(Physics::OverlapSphere({0.25f, 0.0f, 0.0f}, 1.0f), UnorderedElementsAre(raftCollider, unitCollider));
    EXPECT_THAT(Physics::OverlapSphere({0.25f, 0.0f, 0.0f}, 1.0f, 1 << 3), IsEmpty());
}

// The Ignore and Collide rows set the global flag to the opposite of what they expect, so a query
// that followed the flag in spite of an explicit choice would fail.
struct TriggerQueryCase {
    const char* name;
    QueryTriggerInteraction interaction;
    bool global;
    bool expectTrigger;
};

class TriggerQueryTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(TriggerQueryTest, IncludesTriggersAsAsked)
{
    Collider* solid = Box("Solid", Vector3::zero())->GetComponent<Collider>();
    Collider* trigger = Box("Trigger", {0.5f, 0.0f, 0.0f}, true)->GetComponent<Collider>();
    Physics::queriesHitTriggers = GetParam().global;
    const auto hits = Physics::OverlapSphere({0.25f, 0.0f, 0.0f}, 1.0f, Physics::AllLayers, GetParam().interaction);
    if (GetParam().expectTrigger) EXPECT_THAT(hits, UnorderedElementsAre(solid, trigger));
    else EXPECT_THAT(hits, UnorderedElementsAre(solid));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerQueryTest,
    ::testing::Values(TriggerQueryCase{"GlobalOn", QueryTriggerInteraction::UseGlobal, true, true},
                      TriggerQueryCase{"GlobalOff", QueryTriggerInteraction::UseGlobal, false, false},
                      TriggerQueryCase{"Ignore", QueryTriggerInteraction::Ignore, true, false},
                      TriggerQueryCase{"Collide", QueryTriggerInteraction::Collide, false, true}),
    [](const ::testing::TestParamInfo<TriggerQueryCase>& info) { return info.param.name; });

// The five rafts stand at x = 0 to 0.4, all in reach of the sphere, so the size of the span is
// what limits the first call.
TEST_F(PhysicsTest, NonAllocFillsAtMostTheSpan)
{
    for (int i = 0; i < 5; ++i) Box("Raft" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0.0f, 0.0f});
    std::array<Collider*, 3> few{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 2.0f, few), 3);
    // The array starts out null, so this shows that each slot covered by the returned count was
    // really written.
    for (Collider* c : few) ASSERT_NE(c, nullptr);
    std::array<Collider*, 8> many{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 2.0f, many), 5);
    // This box covers x from 9 to 11, while the last raft ends at 0.9.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({10.0f, 0.0f, 0.0f}, Vector3::one(), many), 0);
}

TEST_F(PhysicsTest, QueriesSeeWhatCodeDidSinceTheLastStep)
{
    GameObject* raft = Box("Raft", Vector3::zero()); // not stepped yet
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero(), 0.1f).size(), 1u);
    raft->transform()->SetPosition({7.0f, 0.0f, 0.0f});
    EXPECT_THAT(Physics::OverlapSphere(Vector3::zero(), 0.1f), IsEmpty());
    EXPECT_EQ(Physics::OverlapSphere({7.0f, 0.0f, 0.0f}, 0.1f).size(), 1u);
}

} // namespace
} // namespace PhysicsTests
