/*
 * Pins down how a ship's heading becomes its body's velocity: the heading is clamped to length 1
 * and multiplied by the speed, a pull towards the origin replaces it past the edge of the area,
 * and nothing is written while movement is locked or disabled. The rule tests set a position and a
 * heading and call SystemUpdateAction directly, so no physics step comes between cause and result.
 * AreaSize and GlobalLock are static and outlive a test, so a test that updates movement sets both
 * first.
 */
#include "CoreFixture.h"

#include "core/MovementSystem.h"
#include "platform/core/GameException.h"
#include "platform/physics/Rigidbody.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

class MovementSystemTest : public CoreFixture {
protected:
    // A ship whose body has not been made yet, so it reads the object's position.
    std::pair<MovementSystem*, Engine::Rigidbody*> ShipAt(const Engine::Vector3& position)
    {
        Ship* ship = MakeShip({}, {}, position, false);
        // The body has to exist before the system is added, because AddSystem throws on a ship
        // without one.
        auto* body = ship->gameObject()->AddComponent<Engine::Rigidbody>();
        return {ship->AddSystem<MovementSystem>(), body};
    }
};

TEST_F(MovementSystemTest, InitSetsBaseSpeedAndEnablesAndNeedsABody)
{
    Ship* ship = MakeShip({}, {}, {}, true);
    auto* movement = ship->AddSystem<MovementSystem>();
    EXPECT_EQ(movement->Speed(), 5.0f);
    EXPECT_TRUE(movement->Enable());
    EXPECT_EQ(movement->Direction(), Engine::Vector3::zero());

    Ship* bodiless = MakeShip({}, {}, {}, false);
    EXPECT_THROW(bodiless->AddSystem<MovementSystem>(), GameException);
}

TEST_F(MovementSystemTest, VelocityLaw)
{
    struct Case {
        const char* name;
        float area;
        Engine::Vector3 position;
        Engine::Vector3 direction;
        Engine::Vector3 expectedVelocity;
        // What Direction() returns after the update: the heading as it was set, unclamped, or the
        // pull home where the area rule has replaced it.
        Engine::Vector3 expectedDirection;
    };
    const float a = 10.0f;
    // With speed 5, the heading (3, 0, 4) of length 5 is clamped to (0.6, 0, 0.8) and gives
    // velocity (3, 0, 4). The edge is inclusive and judged per axis: (10, 0, -10) still steers
    // although it lies about 14 from the origin, while x = 10.1 turns the heading into (-10.1, 0,
    // 0).
    const Case cases[] = {
        {"full stick", a, {1, 0, 2}, {0, 0, 1}, {0, 0, 5}, {0, 0, 1}},
        {"half stick", a, {1, 0, 2}, {0.3f, 0, 0.4f}, {1.5f, 0, 2}, {0.3f, 0, 0.4f}},
        {"at rest stops at once", a, {1, 0, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"longer than 1 is clamped", a, {0, 0, 0}, {3, 0, 4}, {3, 0, 4}, {3, 0, 4}},
        {"on the x boundary the stick still steers", a, {a, 0, -a}, {1, 0, 0}, {5, 0, 0}, {1, 0, 0}},
        {"outside in x: full speed home", a, {a + 0.1f, 0, 0}, {1, 0, 0}, {-5, 0, 0}, {-(a + 0.1f), 0, 0}},
        {"outside in z", a, {3, 0, -(a + 4)}, {0, 0, -1}, Engine::Vector3(-3, 0, a + 4).normalized() * 5.0f,
         {-3, 0, a + 4}},
        // Pulled by -p itself: close to the centre that is less than full speed.
        {"area 0 pulls every off-centre ship", 0.0f, {0, 0, 0.5f}, {1, 0, 0}, {0, 0, -2.5f}, {0, 0, -0.5f}},
        {"area 0 leaves a ship at the origin", 0.0f, {0, 0, 0}, {0.2f, 0, 0}, {1, 0, 0}, {0.2f, 0, 0}},
    };
    MovementSystem::GlobalLock = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementSystem::AreaSize = c.area;
        auto [movement, body] = ShipAt(c.position);
        movement->SetDirection(c.direction);
        movement->SystemUpdateAction();
        EXPECT_EQ(body->velocity(), c.expectedVelocity) << body->velocity();
        EXPECT_EQ(movement->Direction(), c.expectedDirection) << "the area rule overwrites the heading";
    }
}

// A grown ship's body sits on its first raft, which can be anywhere in the hull: the area rule
// goes by the middle of the rafts, so the way the ship is steered survives while that middle is
// inside, however far the first raft or the hull reaches past the edge.
TEST_F(MovementSystemTest, TheAreaRuleJudgesTheMiddleOfTheRaftsNotTheFirstRaft)
{
    struct Case {
        const char* name;
        float area;
        Engine::Vector3 position;
        std::vector<Engine::Vector3> rafts;
        Engine::Vector3 expectedDirection;
    };
    const Engine::Vector3 steer{-1, 0, 0};
    // The middle is the ship's position plus the middle of its raft offsets. In the second row
    // that is 8 + 4 = 12 in x, past the edge at 10, so the heading becomes (-12, 0, -3) although
    // the first raft at x = 8 is inside. In the last row it is -6 + 2 = -4, past the edge at 2,
    // which gives (4, 0, 0).
    const Case cases[] = {
        {"first raft outside, middle inside: steering kept", 10.0f, {12, 0, 0}, {{0, 0, 0}, {-4, 0, 0}, {-8, 0, 0}}, steer},
        {"first raft inside, middle outside: home from the middle", 10.0f, {8, 0, 3}, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}},
         {-12, 0, -3}},
        {"a ship larger than the area, middle inside", 2.0f, {6, 0, 0}, {{0, 0, 0}, {-6, 0, 0}, {-12, 0, 0}}, steer},
        {"a ship larger than the area, middle outside", 2.0f, {-6, 0, 0}, {{0, 0, 0}, {-4, 0, 0}, {4, 0, 0}, {8, 0, 0}},
         {4, 0, 0}},
    };
    MovementSystem::GlobalLock = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementSystem::AreaSize = c.area;
        Ship* ship = MakeShip({}, c.rafts, c.position, false);
        Step();
        auto* body = ship->gameObject()->AddComponent<Engine::Rigidbody>();
        auto* movement = ship->AddSystem<MovementSystem>();
        movement->SetDirection(steer);
        movement->SystemUpdateAction();
        const Engine::Vector3 d = movement->Direction();
        EXPECT_NEAR(d.x, c.expectedDirection.x, 1e-4f) << d;
        EXPECT_NEAR(d.z, c.expectedDirection.z, 1e-4f) << d;
        // The expected velocity is worked out from the heading just read back, so the rounding
        // tolerated above does not disturb this exact comparison.
        EXPECT_EQ(body->velocity(), Engine::Vector3::ClampMagnitude(d, 1.0f) * movement->Speed());
        // The rows put rafts on overlapping positions, so the old ship is destroyed and a frame is
        // run before the next one is built.
        Engine::Object::Destroy(ship->gameObject());
        Step();
    }
}

TEST_F(MovementSystemTest, LockedOrDisabledMovementLeavesTheBodyAlone)
{
    MovementSystem::AreaSize = 10.0f;
    struct Case {
        const char* name;
        bool globalLock;
        bool enable;
    };
    // Each row has a single reason to stay still: the first is enabled but locked, the second
    // unlocked but disabled.
    for (const Case& c : {Case{"global lock", true, true}, Case{"disabled", false, false}}) {
        SCOPED_TRACE(c.name);
        MovementSystem::GlobalLock = c.globalLock;
        // At x = 20 the ship is outside the area of 10, so an area rule that still ran would show
        // as the heading (-20, 0, 0).
        auto [movement, body] = ShipAt({20, 0, 0});
        movement->SetEnable(c.enable);
        body->SetVelocity({1, 0, 2});
        movement->SetDirection({0, 0, 1});
        movement->SystemUpdateAction();
        EXPECT_EQ(body->velocity(), Engine::Vector3(1, 0, 2)) << "it coasts";
        EXPECT_EQ(movement->Direction(), Engine::Vector3(0, 0, 1)) << "not even the area rule applies";
    }
}

TEST_F(MovementSystemTest, SetVelocityBypassesSteeringAndTheShipMovesUnderPhysics)
{
    MovementSystem::GlobalLock = false;
    MovementSystem::AreaSize = 50.0f;
    Ship* ship = MakeShip({TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
    auto* movement = ship->GetSystem<MovementSystem>();
    movement->SetDirection({1, 0, 0});
    RunSeconds(1.0f);
    // One second at speed 5 covers 5 units. The tolerance of 0.2 allows for the frames before the
    // first heading reaches the body.
    EXPECT_NEAR(movement->WorldPosition().x, 5.0f, 0.2f);
    EXPECT_NEAR(ship->WorldPosition().x, movement->WorldPosition().x, 1e-4f);

    MovementSystem::GlobalLock = true;
    // The lock stops only the steering update. A velocity set directly still reaches the body, and
    // can be read back without a step.
    movement->SetVelocity({0, 0, -2});
    EXPECT_EQ(ship->GetComponent<Engine::Rigidbody>()->velocity(), Engine::Vector3(0, 0, -2));
}

} // namespace
} // namespace Velk::Core::Testing
