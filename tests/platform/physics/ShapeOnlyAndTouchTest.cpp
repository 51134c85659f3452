/*
 * Checks what colliders report to their objects and to queries: trigger overlaps, first touches
 * between solids, and direct shape tests between two colliders. Overlap and touch events arise
 * while stepping and gather in per-object logs, which the tests compare as strings such as
 * "enter:Deck" and "touch:Rock". Physics::Overlaps needs no step and reads the colliders as they
 * stand, even one that is kept out of the world as shape-only.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

namespace PhysicsTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class ShapeOnlyAndTouchTest : public PhysicsFixture {
protected:
    // Adds the log on first use and returns its live list, so later calls see new events. Call it
    // before stepping for any object whose touches matter, as nothing is recorded until the log
    // exists.
    static std::vector<std::string>& Touches(GameObject* go)
    {
        auto* log = go->GetComponent<TouchLog>();
        if (log == nullptr) log = go->AddComponent<TouchLog>();
        return log->events;
    }
};

TEST_F(ShapeOnlyAndTouchTest, AShapeOnlyColliderIsNoFixtureButStillAShape)
{
    GameObject* strip = Box("Strip", {0.0f, 0.0f, 0.0f}, true);
    auto* stripBox = strip->GetComponent<Engine::BoxCollider>();
    stripBox->SetShapeOnly(true);
    // At 0.9 apart the unit boxes overlap by 0.1, so an ordinary trigger would report the deck
    // here.
    GameObject* deck = Box("Deck", {0.9f, 0.0f, 0.0f});
    Moving(deck); // two static colliders never meet
    GameObject* far = Box("Far", {5.0f, 0.0f, 0.0f});
    Step(3);

    EXPECT_THAT(Events(strip), IsEmpty()) << "no overlap callbacks";
    EXPECT_THAT(Events(deck), IsEmpty());
    EXPECT_THAT(Engine::Physics::OverlapBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}, Engine::Quaternion::identity(),
                                            Engine::Physics::AllLayers, Engine::QueryTriggerInteraction::Collide),
                Not(Contains(stripBox)))
        << "no query finds it";
    // The shape is still there to test against.
    const Engine::Collider& deckBox = *deck->GetComponent<Engine::BoxCollider>();
    // Tested both ways round, since the answer must not depend on which collider comes first.
    EXPECT_TRUE(Engine::Physics::Overlaps(*stripBox, deckBox));
    EXPECT_TRUE(Engine::Physics::Overlaps(deckBox, *stripBox));
    EXPECT_FALSE(Engine::Physics::Overlaps(*stripBox, *far->GetComponent<Engine::BoxCollider>()));
    EXPECT_EQ(stripBox->bounds().center, Vector3::zero());

    // Back in the world, it is a trigger like any other: the overlap begins.
    stripBox->SetShapeOnly(false);
    Step();
    EXPECT_THAT(Events(strip), ElementsAre("enter:Deck"));
    EXPECT_THAT(Events(deck), ElementsAre("enter:Strip"));

    stripBox->SetEnabled(false);
    EXPECT_FALSE(Engine::Physics::Overlaps(*stripBox, deckBox)) << "a disabled collider overlaps nothing";
}

TEST_F(ShapeOnlyAndTouchTest, OverlapsFollowsTurnsAndMovesAtOnce)
{
    // Two 1 x 1 boxes 1.1 apart: clear while square, crossing once one turns 45 degrees (its
    // half-diagonal is 0.71), clear again once it moves away; no step is needed.
    GameObject* a = Box("A", {0.0f, 0.0f, 0.0f});
    GameObject* b = Box("B", {1.1f, 0.0f, 0.0f});
    const Engine::Collider& boxA = *a->GetComponent<Engine::BoxCollider>();
    const Engine::Collider& boxB = *b->GetComponent<Engine::BoxCollider>();
    EXPECT_FALSE(Engine::Physics::Overlaps(boxA, boxB));
    b->transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    EXPECT_TRUE(Engine::Physics::Overlaps(boxA, boxB));
    b->transform()->SetPosition({1.1f, 0.0f, 2.0f});
    EXPECT_FALSE(Engine::Physics::Overlaps(boxA, boxB));
}

TEST_F(ShapeOnlyAndTouchTest, SolidsThatBeginToTouchTellBothObjectsOnce)
{
    GameObject* ship = Box("Ship", {-3.0f, 0.0f, 0.0f});
    Moving(ship, {5.0f, 0.0f, 0.0f});
    GameObject* rock = Box("Rock", {0.0f, 0.0f, 0.0f});
    GameObject* sensor = Box("Sensor", {0.0f, 0.0f, 3.0f}, true);
    // These calls are made for their side effect: the logs must be in place before the ship
    // arrives.
    Touches(ship);
    Touches(rock);
    Touches(sensor);

    // The centres meet 1 apart, so the ship has 2 to travel at 5 m/s and touches after 0.4 s of
    // this 0.5 s run.
    Step(25);
    EXPECT_THAT(Touches(ship), ElementsAre("touch:Rock"));
    EXPECT_THAT(Touches(rock), ElementsAre("touch:Ship"));
    EXPECT_THAT(Events(ship), IsEmpty()) << "a touch is no trigger overlap";
    Step(10);
    EXPECT_THAT(Touches(ship), ElementsAre("touch:Rock")) << "staying in touch does not repeat it";

    // A trigger crossing a solid is an overlap, never a touch.
    Moving(sensor, {0.0f, 0.0f, -8.0f});
    // The sensor covers 4 in 0.5 s, from z = 3 to -1, and so passes into the rock. The ship rests
    // against the rock with its face near x = -0.5, level with the sensor's side, so the check
    // below asks only that the rock is among the events.
    Step(25);
    EXPECT_THAT(Events(sensor), Contains("enter:Rock"));
    EXPECT_THAT(Touches(sensor), IsEmpty());
    EXPECT_THAT(Touches(rock), ElementsAre("touch:Ship"));
}

} // namespace
} // namespace PhysicsTests
