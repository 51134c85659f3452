/*
 * Steps scenes in ticks of 0.02 s and checks that a Rigidbody and its object's transform stay in
 * agreement. Motion flows from the body to the transform after a step, while a transform changed
 * by code is carried to the body on the next one. Most tests build a box with Box, give it a body
 * with Moving, then call Step and compare positions worked out by hand. WalkedBody instead owns a
 * whole scene and loop, so that two copies of the same world can run side by side and be compared
 * bit for bit.
 */
#include "PhysicsFixture.h"

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <cstring>

namespace PhysicsTests {
namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::Vector3;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, VelocityMovesTheObjectInThePlaneAndKeepsItsHeight)
{
    GameObject* ship = Box("Ship", {1.0f, 5.0f, 2.0f});
    // The upward 7 must be dropped, as bodies move only in the x-z plane. In 0.2 s the rest takes
    // the ship from (1, 2) to (1.4, 1.8), while its height stays 5 and the velocity reads back
    // with y at zero.
    Rigidbody* rb = Moving(ship, {2.0f, 7.0f, -1.0f});
    Step(10); // 0.2 s

    const Vector3 p = ship->transform()->position();
    EXPECT_NEAR(p.x, 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_NEAR(p.z, 1.8f, 1e-4f);
    EXPECT_NEAR(rb->position().x, p.x, 1e-6f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, TurningWritesTheYawBackAndKeepsTheTilt)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    ship->transform()->SetRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
    Rigidbody* rb = Moving(ship);
    // Rotation starts out frozen, so it has to be released before the spin can act. With no
    // angular drag, a quarter turn a second for 0.5 s gives 45 degrees, and the 10 degree pitch
    // set on the transform must survive the yaw being written back.
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetAngularDrag(0.0f);
    rb->SetAngularVelocity({0.0f, Engine::Mathf::PI / 2.0f, 0.0f}); // a quarter turn a second
    Step(25); // 0.5 s

    const Vector3 e = ship->transform()->eulerAngles();
    EXPECT_NEAR(e.y, 45.0f, 0.05f); // positive spin about up turns forward toward right
    EXPECT_NEAR(e.x, 10.0f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
    EXPECT_NEAR(rb->angularVelocity().y, Engine::Mathf::PI / 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, RotationIsFrozenByDefault)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    // If the freeze did not hold, 3 rad/s for 0.2 s could turn the ship by about 34 degrees.
    rb->SetAngularVelocity({0.0f, 3.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(ship->transform()->eulerAngles().y, 0.0f, 1e-4f);
}

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector3 expected; // after 0.2 s at (3, 0, 3) from the origin
};

class FreezeTest : public PhysicsFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesDoNotMove)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship, {3.0f, 0.0f, 3.0f});
    // The constraints come after the velocity, so they must also hold back motion the body was
    // already given. A free axis covers 3 * 0.2 = 0.6, a frozen one stays at 0.
    rb->SetConstraints(GetParam().constraints);
    Step(10);
    const Vector3 p = ship->transform()->position();
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(p.z, GetParam().expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeTest,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::FreezeRotation, {0.6f, 0.0f, 0.6f}},
                      FreezeCase{"X", RigidbodyConstraints::FreezePositionX, {0.0f, 0.0f, 0.6f}},
                      FreezeCase{"Z", RigidbodyConstraints::FreezePositionZ, {0.6f, 0.0f, 0.0f}},
                      FreezeCase{"XAndZ", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                                 {0.0f, 0.0f, 0.0f}},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {0.0f, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return info.param.name; });

TEST_F(RigidbodyTest, FrozenBodyIsNotPushedByAnother)
{
    GameObject* wall = Box("Wall", Vector3::zero());
    // The wall has a body of its own and is held by its constraints alone. The ram starts with 0.5
    // between the faces and would reach x = 2.5 in 0.4 s if nothing stopped it. Two unit boxes
    // touch with centres 1 apart, so the limit of -0.9 leaves 0.1 for overlap in the contact.
    Moving(wall)->SetConstraints(RigidbodyConstraints::FreezeAll);
    GameObject* ram = Box("Ram", {-1.5f, 0.0f, 0.0f});
    Moving(ram, {10.0f, 0.0f, 0.0f});
    Step(20);
    EXPECT_NEAR(wall->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_LT(ram->transform()->position().x, -0.9f); // stopped at the wall, not through it
}

TEST_F(RigidbodyTest, ObjectMovedByCodeCarriesTheBodyAndKeepsItsVelocity)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship, {1.0f, 0.0f, 0.0f});
    Step(5);
    // The body has already drifted to 0.1, and that must give way to the new position. The next
    // step then starts from 10 and adds 0.02 s at 1 m/s, which gives 10.02 and shows that the move
    // did not reset the velocity.
    ship->transform()->SetPosition({10.0f, 0.0f, -4.0f});
    Step(1);
    EXPECT_NEAR(ship->transform()->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ship->transform()->position().z, -4.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);

    // The default rotation freeze is still on here: it stops the simulation from turning the body,
    // not code from turning the object.
    ship->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(ship->transform()->eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionTeleportsTheBody)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship);
    Step(1);
    // The body reports its new place at once, before any step, while the transform is read after
    // the next one. The height of 9 is ignored, so the object stays at y = 0.
    rb->MovePosition({4.0f, 9.0f, 5.0f});
    EXPECT_NEAR(rb->position().x, 4.0f, 1e-6f);
    Step(1);
    const Vector3 p = ship->transform()->position();
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsTheBody)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship, {4.0f, 0.0f, 0.0f});
    rb->SetDrag(2.0f);
    // Exponential decay at a rate of 2 over 1 s would leave about 0.54 m/s. The bounds are wider
    // than that: the speed must more than halve but must not reach zero or reverse.
    Step(50);
    const float v = rb->velocity().x;
    EXPECT_GT(v, 0.0f);
    EXPECT_LT(v, 4.0f * 0.5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float amount;
    // When true, the push is added before the first step and has to be kept until there is a body
    // to take it.
    bool beforeTheBodyExists;
};

class ForceTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// Each case is sized to add 1 m/s to a body of mass 2 over one 0.02 s step.
TEST_P(ForceTest, AddsTheExpectedVelocity)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship);
    // A mass other than 1 is needed to tell the modes apart, since at mass 1 Force equals
    // Acceleration and Impulse equals VelocityChange.
    rb->SetMass(2.0f);
    if (!GetParam().beforeTheBodyExists) Step(1);
    rb->AddForce({GetParam().amount, 0.0f, 0.0f}, GetParam().mode);
    Step(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    Step(1); // forces last one step, changes of velocity stay
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

// Force gives 100 * 0.02 / 2 = 1 and Impulse 2 / 2 = 1, both divided by the mass. Acceleration
// gives 50 * 0.02 = 1 and VelocityChange is 1 as it stands, whatever the mass. The early cases
// repeat the same amounts and must end at the same speed.
INSTANTIATE_TEST_SUITE_P(Cases, ForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 100.0f, false},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 50.0f, false},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2.0f, false},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 1.0f, false},
                                           ForceCase{"ForceEarly", ForceMode::Force, 100.0f, true},
                                           ForceCase{"AccelerationEarly", ForceMode::Acceleration, 50.0f, true},
                                           ForceCase{"ImpulseEarly", ForceMode::Impulse, 2.0f, true},
                                           ForceCase{"VelocityChangeEarly", ForceMode::VelocityChange, 1.0f, true}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return info.param.name; });

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndIsNotPushed)
{
    GameObject* barge = Box("Barge", Vector3::zero());
    Rigidbody* rb = Moving(barge, {1.0f, 0.0f, 0.0f});
    rb->SetIsKinematic(true);
    // Were this push taken, the barge would fly off at about 101 m/s. It must keep its own 1 m/s
    // and cover 0.2 in ten steps.
    rb->AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    GameObject* ram = Box("Ram", {2.0f, 0.0f, 0.0f});
    // The faces start 1 apart and close at 11 m/s, so the ram hits after about 0.09 s, well within
    // the 0.2 s run.
    Moving(ram, {-10.0f, 0.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(barge->transform()->position().x, 0.2f, 1e-4f);
}

TEST_F(RigidbodyTest, NonPositiveMassIsRefusedWithAMessage)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship);
    // The capture must exist before SetMass is called, or the message would be missed. The refused
    // value leaves the earlier mass of 1 in place.
    Engine::LogCapture log;
    rb->SetMass(0.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Rigidbody on 'Ship': mass must be above zero"));
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStaticAndComesBackWithItsVelocity)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Rigidbody* rb = Moving(ship, {1.0f, 0.0f, 0.0f});
    auto* box = ship->GetComponent<Engine::Collider>();
    Step(5);
    ASSERT_EQ(box->attachedRigidbody(), rb);

    // The ship must stand still at 0.1 for these five steps, with its collider reporting no body.
    // Enabling brings the old 1 m/s back without setting it again, so five more steps end at 0.2.
    rb->SetEnabled(false);
    Step(5);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(ship->transform()->position().x, 0.1f, 1e-4f);

    rb->SetEnabled(true);
    Step(5);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(ship->transform()->position().x, 0.2f, 1e-4f);
}

} // namespace
} // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// A spinning, drifting body with an off-centre solid child and a trigger child that walks about
// on it. In `forceFullMass` mode every step also marks the mass as changed, which makes the world
// work the mass out again from every fixture; without it a walking trigger (which weighs nothing)
// keeps the mass worked out before. Both must leave the body exactly where the other does.
struct WalkedBody {
    // Declared before the loop because members are built in this order and the loop is constructed
    // from the scene.
    Engine::Scene scene;
    Engine::EngineLoop loop{scene};
    Engine::Rigidbody* rb = nullptr;
    Engine::GameObject* walker = nullptr;

    WalkedBody()
    {
        // Create is given no scene, so this instance's own scene must be the active one first.
        // Step does the same, because the two copies take turns.
        Engine::Scene::SetActive(&scene);
        Engine::GameObject* ship = Engine::GameObject::Create("Ship");
        ship->transform()->SetPosition({1.5f, 0.0f, -2.25f});
        ship->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
        Engine::GameObject* hull = Engine::GameObject::Create("Hull");
        hull->transform()->SetParent(ship->transform(), false);
        // The hull pulls the centre of mass away from the ship's origin, so the spin swings that
        // origin around. A difference in the mass data then shows up in the position, not just in
        // the rotation.
        hull->transform()->SetLocalPosition({3.0f, 0.0f, 1.0f});
        hull->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
        walker = Engine::GameObject::Create("Walker");
        walker->transform()->SetParent(ship->transform(), false);
        auto* feet = walker->AddComponent<Engine::SphereCollider>();
        feet->SetIsTrigger(true);
        rb = ship->AddComponent<Engine::Rigidbody>();
        rb->SetConstraints(Engine::RigidbodyConstraints::None);
        rb->SetMass(7.0f);
        rb->SetAngularDrag(0.0f);
        rb->SetVelocity({1.3f, 0.0f, 0.7f});
        rb->SetAngularVelocity({0.0f, 2.1f, 0.0f});
    }

    void Step(int i, bool forceFullMass)
    {
        Engine::Scene::SetActive(&scene);
        // The x offset repeats every 7 steps and the z offset every 5, so the pair repeats only
        // after 35 and the walker has moved before nearly every physics step.
        walker->transform()->SetLocalPosition({0.37f * static_cast<float>(i % 7), 0.0f, -0.21f * static_cast<float>(i % 5)});
        if (forceFullMass) rb->SetMass(rb->mass());
        loop.Step(0.02f);
    }
};

TEST(RigidbodyMassTest, AWalkingTriggerLeavesTheBodyBitForBitAsAFullMassUpdateWould)
{
    Engine::Time::Reset();
    WalkedBody quick;
    WalkedBody full;
    for (int i = 0; i < 120; ++i) {
        quick.Step(i, false);
        full.Step(i, true);
        const Engine::Vector3 pq = quick.rb->position();
        const Engine::Vector3 pf = full.rb->position();
        const Engine::Vector3 vq = quick.rb->velocity();
        const Engine::Vector3 vf = full.rb->velocity();
        // Raw bytes are compared, since a tolerance would hide small rounding differences that
        // build up over the run. The assert stops at the first step where the two worlds part.
        ASSERT_EQ(std::memcmp(&pq, &pf, sizeof pq), 0) << "position after step " << i;
        ASSERT_EQ(std::memcmp(&vq, &vf, sizeof vq), 0) << "velocity after step " << i;
        ASSERT_EQ(quick.rb->angularVelocity().y, full.rb->angularVelocity().y) << "step " << i;
    }
    // The walk really moved the body's pose: it is not standing still by accident.
    EXPECT_GT((quick.rb->position() - Engine::Vector3(1.5f, 0.0f, -2.25f)).magnitude(), 1.0f);
    // Both scenes are locals of this test, so neither may stay active after it returns.
    Engine::Scene::SetActive(nullptr);
}

} // namespace
} // namespace PhysicsTests
