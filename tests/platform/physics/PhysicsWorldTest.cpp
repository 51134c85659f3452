/*
 * Runs small scenes through fixed steps and checks which colliders are told of an overlap, how
 * often and in which step, and which bodies and fixtures Box2D holds for them. Tests build objects
 * with Box, give some a Rigidbody with Moving, step the loop and read the events gathered by each
 * TriggerLog. Those lists are not cleared between steps, so later expectations repeat earlier
 * entries and a surplus callback shows up as an extra one. Two colliders without a Rigidbody do
 * not meet, so tests expecting an enter give one side a body. Many tests also move, reparent,
 * disable or destroy objects between steps or inside a callback.
 */
#include "PhysicsFixture.h"

#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <gmock/gmock.h>

namespace PhysicsTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PhysicsWorldTest = PhysicsFixture;

// Boxes 1 wide touch when their centres are 1 apart. The ship starts at -3 with 5 units a second,
// so it meets the rock at x = -1 after 0.4 s and is at about -0.5 after 25 steps.
TEST_F(PhysicsWorldTest, MovingSensorAndStaticColliderBothGetOneEnter)
{
    GameObject* ship = Box("Ship", {-3.0f, 0.0f, 0.0f}, true);
    Moving(ship, {5.0f, 0.0f, 0.0f});
    GameObject* rock = Box("Rock", {0.0f, 0.0f, 0.0f});

    Step(25); // 0.5 s: the ship has run into the rock and is still inside it
    ASSERT_LT(ship->transform()->position().x, 0.5f);
    EXPECT_THAT(Events(ship), ElementsAre("enter:Rock"));
    EXPECT_THAT(Events(rock), ElementsAre("enter:Ship"));

    // Ten steps add about 1 unit and bring the ship to 0.5. The overlap would end at 1, so a much
    // longer wait would no longer test staying inside.
    Step(10); // staying inside does not repeat it
    EXPECT_THAT(Events(ship), ElementsAre("enter:Rock"));
    EXPECT_THAT(Events(rock), ElementsAre("enter:Ship"));
}

// A touches B at x = -1 after about 10 steps and lies right over it after 20. This relies on
// triggers meeting triggers, which is how the settings stand after the fixture's Reset.
TEST_F(PhysicsWorldTest, TwoSensorsEachGetTheOther)
{
    GameObject* a = Box("A", {-2.0f, 0.0f, 0.0f}, true);
    Moving(a, {5.0f, 0.0f, 0.0f});
    GameObject* b = Box("B", {0.0f, 0.0f, 0.0f}, true);

    Step(20);
    EXPECT_THAT(Events(a), ElementsAre("enter:B"));
    EXPECT_THAT(Events(b), ElementsAre("enter:A"));
}

// Overlaps that must never produce a trigger callback, each with every collider overlapping
// from the first step on.
struct NeverMeetCase {
    const char* name;
    // Fills the list with the objects whose logs must stay empty. It takes the base fixture
    // because NeverMeetTest, which is parameterised on this struct, can only be defined after it.
    std::function<void(PhysicsFixture&, std::vector<GameObject*>&)> build;
};

// Box and Moving are protected in the fixture. Making them public here lets the lambdas in the
// table, which are not members, call them.
class NeverMeetTest : public PhysicsFixture, public ::testing::WithParamInterface<NeverMeetCase> {
public:
    using PhysicsFixture::Box;
    using PhysicsFixture::Moving;
};

TEST_P(NeverMeetTest, NoCallbacks)
{
    std::vector<GameObject*> objects;
    GetParam().build(*this, objects);
    Step(10);
    for (GameObject* go : objects) EXPECT_THAT(Events(go), IsEmpty()) << go->name;
}

// Each row puts two boxes 1 wide at centres 0.4 or 0.5 apart, at least one of them a trigger, so
// they overlap and the silence must come from the condition in the row's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeverMeetTest,
    ::testing::Values(
        NeverMeetCase{"ChildOfTheSameBody",
                      [](PhysicsFixture& f, std::vector<GameObject*>& out) {
                          // The cast is valid because the test body passes itself, and it is
                          // derived from NeverMeetTest. The same holds in the rows below.
                          auto& t = static_cast<NeverMeetTest&>(f);
                          GameObject* hull = t.Box("Hull", Vector3::zero());
                          t.Moving(hull, {1.0f, 0.0f, 0.0f});
                          GameObject* side = t.Box("Side", {0.4f, 0.0f, 0.0f}, true);
                          // Reparenting keeps the side where it stands, 0.4 from the hull, so the
                          // two still overlap but now belong to one body.
                          side->transform()->SetParent(hull->transform());
                          out = {hull, side};
                      }},
        NeverMeetCase{"TwoStaticColliders",
                      [](PhysicsFixture& f, std::vector<GameObject*>& out) {
                          auto& t = static_cast<NeverMeetTest&>(f);
                          out = {t.Box("Raft", Vector3::zero(), true), t.Box("Debris", {0.5f, 0.0f, 0.0f})};
                      }},
        NeverMeetCase{"LayersIgnoringEachOther",
                      [](PhysicsFixture& f, std::vector<GameObject*>& out) {
                          auto& t = static_cast<NeverMeetTest&>(f);
                          Engine::Physics::IgnoreLayerCollision(8, 9);
                          GameObject* a = t.Box("A", Vector3::zero(), true);
                          t.Moving(a);
                          a->SetLayer(8);
                          GameObject* b = t.Box("B", {0.5f, 0.0f, 0.0f});
                          b->SetLayer(9);
                          out = {a, b};
                      }},
        NeverMeetCase{"TwoTriggersWhenTriggersDoNotMeetTriggers",
                      [](PhysicsFixture& f, std::vector<GameObject*>& out) {
                          auto& t = static_cast<NeverMeetTest&>(f);
                          Engine::PhysicsSettings::SetTriggersMeetTriggers(false);
                          GameObject* a = t.Box("A", Vector3::zero(), true);
                          t.Moving(a, {1.0f, 0.0f, 0.0f});
                          out = {a, t.Box("B", {0.5f, 0.0f, 0.0f}, true)};
                      }},
        NeverMeetCase{"ColliderOnANonPhysicsLayer",
                      [](PhysicsFixture& f, std::vector<GameObject*>& out) {
                          auto& t = static_cast<NeverMeetTest&>(f);
                          GameObject* a = t.Box("A", Vector3::zero(), true);
                          t.Moving(a);
                          GameObject* b = t.Box("B", {0.5f, 0.0f, 0.0f});
                          // Physics layers run from 0 to 15, so B gets no part in physics at all,
                          // although A has a body and lies over it.
                          b->SetLayer(20);
                          out = {a, b};
                      }}),
    [](const ::testing::TestParamInfo<NeverMeetCase>& info) { return info.param.name; });

TEST_F(PhysicsWorldTest, LayerCollisionRestoredLetsTheOverlapBegin)
{
    Engine::Physics::IgnoreLayerCollision(8, 9);
    GameObject* a = Box("A", Vector3::zero(), true);
    Moving(a);
    a->SetLayer(8);
    GameObject* b = Box("B", {0.5f, 0.0f, 0.0f});
    b->SetLayer(9);
    Step(3);
    ASSERT_THAT(Events(a), IsEmpty());

    // Nothing moves between the two halves of the test. Box2D asks the collision filter when it
    // finds a pair, and resting boxes give it no reason to look again, so lifting the ban must
    // itself bring the pair up for a new check.
    Engine::Physics::IgnoreLayerCollision(8, 9, false);
    Step(1);
    EXPECT_THAT(Events(a), ElementsAre("enter:B"));
    EXPECT_THAT(Events(b), ElementsAre("enter:A"));
}

// Only the sensor has a body. The solid and the other sensor are both static and share no more
// than the edge at x = 0, so they add no events of their own to the lists.
TEST_F(PhysicsWorldTest, TriggersThatDoNotMeetTriggersStillMeetSolidsAndMeetAgainWhenAllowed)
{
    Engine::PhysicsSettings::SetTriggersMeetTriggers(false);
    GameObject* sensor = Box("Sensor", Vector3::zero(), true);
    Moving(sensor);
    GameObject* otherSensor = Box("OtherSensor", {0.5f, 0.0f, 0.0f}, true);
    GameObject* solid = Box("Solid", {-0.5f, 0.0f, 0.0f});
    Step(3);
    EXPECT_THAT(Events(sensor), ElementsAre("enter:Solid"));
    EXPECT_THAT(Events(solid), ElementsAre("enter:Sensor"));
    ASSERT_THAT(Events(otherSensor), IsEmpty());

    Engine::PhysicsSettings::SetTriggersMeetTriggers(true);
    Step(1);
    EXPECT_THAT(Events(sensor), ElementsAre("enter:Solid", "enter:OtherSensor")) << "the overlap begins once allowed";
    EXPECT_THAT(Events(otherSensor), ElementsAre("enter:Sensor"));
}

TEST_F(PhysicsWorldTest, ABodyLosingMostOfItsCollidersKeepsTheRestWorking)
{
    // Removals leave holes in the body's list that are closed later; the body must keep exactly
    // the remaining colliders through removals, a rebuild of the body and new additions.
    GameObject* hull = Box("Hull", Vector3::zero());
    Engine::Rigidbody* rb = Moving(hull);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 9; ++i) {
        // The parts stand at x = 2, 4 and so on up to 18, with gaps of 1 between them, so none
        // touches another or the hull.
        GameObject* part = Box("Part" + std::to_string(i), {2.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
        part->transform()->SetParent(hull->transform());
        parts.push_back(part);
    }
    Step(1);
    // Counts the fixtures of dynamic bodies straight from Box2D. The hull's is the only such body,
    // so the number is that of the colliders it really holds.
    auto fixtures = [&] {
        int n = 0;
        for (b2Body* b = scene.physics().box2d().GetBodyList(); b != nullptr; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody)
                for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) ++n;
        return n;
    };
    ASSERT_EQ(scene.physics().dynamicBodyCount(), 1u);
    EXPECT_EQ(fixtures(), 10);
    // Takes away the first and the last part as well as the neighbours 2 and 3, and 5 and 6, so
    // the holes lie at both ends and side by side. Of ten colliders, four remain.
    for (int i : {0, 2, 3, 5, 6, 8}) Engine::Object::Destroy(parts[static_cast<std::size_t>(i)]);
    Step(1);
    EXPECT_EQ(fixtures(), 4) << "the hull and parts 1, 4 and 7";

    // The step between the two calls matters: it lets the world see the body disabled, so that
    // enabling it again builds the body anew from the colliders it still has.
    rb->SetEnabled(false);
    Step(1);
    rb->SetEnabled(true);
    GameObject* late = Box("Late", {0.0f, 0.0f, 3.0f});
    late->transform()->SetParent(hull->transform());
    Step(1);
    EXPECT_EQ(fixtures(), 5) << "rebuilt with the remaining colliders and the new one";
    // Part 1 was not in the list above, so its pointer is still good. Without it and the late one,
    // the hull and parts 4 and 7 remain.
    Engine::Object::Destroy(parts[1]);
    Engine::Object::Destroy(late);
    Step(1);
    EXPECT_EQ(fixtures(), 3);
    EXPECT_EQ(parts[4]->GetComponent<Engine::Collider>()->attachedRigidbody(), rb);
}

TEST_F(PhysicsWorldTest, LayerOutsidePhysicsIsRefusedWithAMessage)
{
    // The capture must exist before the layer is set, so that it hears the message whether it
    // comes from SetLayer or from the step.
    Engine::LogCapture log;
    GameObject* b = Box("Buoy", Vector3::zero());
    b->SetLayer(20);
    Step(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'Buoy' is on layer 20, but physics layers are 0..15"));
    EXPECT_THAT(Engine::Physics::OverlapSphere(Vector3::zero(), 1.0f), IsEmpty());
}

TEST_F(PhysicsWorldTest, FreeObjectParentedUnderABodyMeetsItsNeighbour)
{
    GameObject* ship = Box("Ship", {10.0f, 0.0f, 0.0f});
    Moving(ship);
    GameObject* raft = Box("Raft", Vector3::zero(), true);
    GameObject* neighbour = Box("Neighbour", {0.8f, 0.0f, 0.0f});
    Step(3);
    ASSERT_THAT(Events(raft), IsEmpty()); // two static colliders

    // Nothing moves: the raft keeps its place in the world, 0.2 deep in its neighbour. What
    // changes is that it now belongs to a moving body, so the old overlap must be found again and
    // reported as new.
    raft->transform()->SetParent(ship->transform());
    Step(1);
    EXPECT_THAT(Events(raft), ElementsAre("enter:Neighbour"));
    EXPECT_THAT(Events(neighbour), ElementsAre("enter:Raft"));
    EXPECT_EQ(raft->GetComponent<Engine::Collider>()->attachedRigidbody(), ship->GetComponent<Engine::Rigidbody>());
}

// The ship covers z from -0.2 to 0.2 and the neighbour begins at 0.45, so those two cannot meet.
// The raft reaches 0.5 and overlaps the neighbour from the start, but silently, as both are static
// until the ship arrives at x = -1 after about 20 steps.
TEST_F(PhysicsWorldTest, RaftJoinedFromInsideOnTriggerEnterMeetsNeighboursNextStep)
{
    // A narrow ship that reaches the raft but passes beside its neighbour.
    GameObject* ship = Box("Ship", {-3.0f, 0.0f, 0.0f}, true, {1.0f, 1.0f, 0.4f});
    Moving(ship, {5.0f, 0.0f, 0.0f});
    GameObject* raft = Box("Raft", Vector3::zero());
    GameObject* neighbour = Box("Neighbour", {0.0f, 0.0f, 0.95f}, true);
    // The raft changes bodies while callbacks are being handed out. It must still get its own
    // enter for the ship, and its overlap with the neighbour must begin in a later step.
    ship->GetComponent<TriggerLog>()->onEnter = [ship](Engine::Collider& other) {
        other.transform()->SetParent(ship->transform());
    };

    Step(30);
    EXPECT_THAT(Events(ship), ElementsAre("enter:Raft")); // once: afterwards it is part of the ship
    EXPECT_THAT(Events(raft), ElementsAre("enter:Ship", "enter:Neighbour"));
    EXPECT_THAT(Events(neighbour), ElementsAre("enter:Raft"));
    // The joined raft now sails with the ship.
    EXPECT_GT(raft->transform()->position().x, 0.5f);
}

// Taking a collider out of physics and putting it back, two ways.
struct ToggleCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must get what they
    // need from the object passed in.
    void (*set)(GameObject*, bool on);
};

class ToggleTest : public PhysicsFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, NoEnterWhileOffAndEnterAgainWhenBackOverlapping)
{
    GameObject* ship = Box("Ship", Vector3::zero(), true);
    Moving(ship);
    GameObject* rock = Box("Rock", {0.5f, 0.0f, 0.0f});
    Step(2);
    ASSERT_THAT(Events(ship), ElementsAre("enter:Rock"));

    GetParam().set(rock, false);
    Step(5);
    EXPECT_THAT(Events(ship), ElementsAre("enter:Rock"));
    // The rock covers x from 0 to 1 and the ship ends at 0.5, so a probe at 0.9 could find nothing
    // but the rock.
    EXPECT_THAT(Engine::Physics::OverlapSphere({0.9f, 0.0f, 0.0f}, 0.05f), IsEmpty());

    // The two still overlap, and having been out of physics counts as having left, so both sides
    // hear of each other a second time.
    GetParam().set(rock, true);
    Step(2);
    EXPECT_THAT(Events(ship), ElementsAre("enter:Rock", "enter:Rock"));
    EXPECT_THAT(Events(rock), ElementsAre("enter:Ship", "enter:Ship"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleTest,
    ::testing::Values(ToggleCase{"SetActive", [](GameObject* go, bool on) { go->SetActive(on); }},
                      ToggleCase{"ColliderEnabled",
                                 [](GameObject* go, bool on) { go->GetComponent<Engine::Collider>()->SetEnabled(on); }}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// The ship's side is told first, and its reaction switches the rock off. Whether a side may still
// be told has to be checked right before its own call, not once for the pair.
TEST_F(PhysicsWorldTest, DeactivatedByTheFirstSideTheSecondSideGetsNothing)
{
    GameObject* ship = Box("Ship", Vector3::zero(), true);
    Moving(ship);
    GameObject* rock = Box("Rock", {0.5f, 0.0f, 0.0f});
    ship->GetComponent<TriggerLog>()->onEnter = [](Engine::Collider& other) { other.gameObject()->SetActive(false); };
    Step(2);
    EXPECT_THAT(Events(ship), ElementsAre("enter:Rock"));
    EXPECT_THAT(Events(rock), IsEmpty());
}

TEST_F(PhysicsWorldTest, DestroyingTheOtherSideInsideOnTriggerEnterIsSafe)
{
    GameObject* ship = Box("Ship", {-2.0f, 0.0f, 0.0f}, true);
    Moving(ship, {10.0f, 0.0f, 0.0f});
    // Two debris the ship reaches within one frame of five fixed steps.
    GameObject* first = Box("First", {-0.8f, 0.0f, 0.0f});
    GameObject* second = Box("Second", {0.2f, 0.0f, 0.0f});
    // The references turn false once their objects are gone, which the raw pointers could not
    // show.
    Engine::Ref<GameObject> firstRef(first), secondRef(second);
    // Asks for the object and then for its collider, which goes with the object anyway. Being
    // asked twice for the same removal must do no harm, and the collider must still be usable
    // after the first call.
    ship->GetComponent<TriggerLog>()->onEnter = [](Engine::Collider& other) {
        Engine::Object::Destroy(other.gameObject());
        Engine::Object::Destroy(&other);
    };

    // Two frames of 0.1 s carry the ship from x = -2 to about 0. It touches the first debris at
    // -1.8 and the second at -0.8.
    loop.Step(0.1f);
    loop.Step(0.1f);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);
    EXPECT_THAT(Events(ship), ElementsAre("enter:First", "enter:Second"));
    // The two debris were the only colliders without a Rigidbody, so no static body may remain.
    EXPECT_EQ(scene.physics().staticBodyCount(), 0u);
    Step(10); // nothing of them is left in Box2D to report
    EXPECT_THAT(Events(ship), ElementsAre("enter:First", "enter:Second"));
}

TEST_F(PhysicsWorldTest, StaticBodyFollowsItsObjectMovedByCode)
{
    GameObject* raft = Box("Raft", Vector3::zero());
    GameObject* side = Box("Side", {0.0f, 0.0f, 0.6f}, true, {1.0f, 1.0f, 0.2f});
    side->transform()->SetParent(raft->transform());
    Step(1);

    raft->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    // The probe covers z from 0.55 to 0.65. The raft ends at 0.5 and the side reaches from 0.5 to
    // 0.7, so the probe can meet only the side. It needs a body because two static colliders do
    // not meet.
    GameObject* probe = Box("Probe", {20.0f, 0.0f, 0.6f}, true, {0.1f, 1.0f, 0.1f});
    Moving(probe);
    Step(1);
    // The side, a child without a body of its own parent's, was carried along too.
    EXPECT_THAT(Events(probe), ElementsAre("enter:Side"));
    EXPECT_THAT(Engine::Physics::OverlapSphere(Vector3::zero(), 0.2f), IsEmpty());
}

// The side covers z from 0.5 to 0.7 and the buoy begins at 0.65, while the ship ends at 0.5 and
// stays clear of it. At 0.65 the side still reaches 0.75, so the overlap never breaks. Replacing
// the fixture instead of reshaping it could end the contact and cause a second enter.
TEST_F(PhysicsWorldTest, ChildColliderMovedWithinItsBodyIsReshapedWithoutANewEnter)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship);
    GameObject* side = Box("Side", {0.0f, 0.0f, 0.6f}, true, {1.0f, 1.0f, 0.2f});
    side->transform()->SetParent(ship->transform());
    GameObject* buoy = Box("Buoy", {0.0f, 0.0f, 1.15f});
    Step(1);
    ASSERT_THAT(Events(buoy), ElementsAre("enter:Side"));

    side->transform()->SetLocalPosition({0.0f, 0.0f, 0.65f}); // still overlapping: same overlap
    Step(1);
    EXPECT_THAT(Events(buoy), ElementsAre("enter:Side"));
    side->transform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
    Step(1);
    EXPECT_THAT(Engine::Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 0.05f), ElementsAre(side->GetComponent<Engine::Collider>()));
}

// The box Box2D's tree keeps for a fixture, look-ahead included.
b2AABB TreeBox(const GameObject* go)
{
    const b2Fixture* f = nullptr;
    for (b2Body* b = Engine::Scene::Active().physics().box2d().GetBodyList(); b != nullptr; b = b->GetNext())
        for (b2Fixture* g = b->GetFixtureList(); g != nullptr; g = g->GetNext())
            if (Engine::Scene::Active().physics().Resolve(g->GetUserData().pointer) == go->GetComponent<Engine::Collider>())
                f = g;
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded and
    // an empty box is returned.
    EXPECT_NE(f, nullptr) << go->name << " has no fixture";
    if (f == nullptr) return b2AABB{};
    // Box2D does not hand out a fixture's proxy, but GetAABB returns a reference to the box inside
    // it. That box is the proxy's first member, so both have the same address. This breaks if
    // Box2D reorders the struct or returns the box by value. Index 0 is enough because a box shape
    // has a single child.
    const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0));
    return Engine::Scene::Active().physics().box2d().GetContactManager().m_broadPhase.GetFatAABB(proxy->proxyId);
}

TEST_F(PhysicsWorldTest, ChildColliderMovedOnAMovingBodyLeavesItsSiblingsBoxesAlone)
{
    // A crew member walking on a sailing ship: only the walker's box is redone; the rafts keep
    // the look-ahead Box2D gave their boxes in the step, so they are not put back into the tree.
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship, {10.0f, 0.0f, 0.0f});
    GameObject* walker = Box("Walker", {0.0f, 0.0f, 0.3f}, true, {0.2f, 1.0f, 0.2f});
    walker->transform()->SetParent(ship->transform());
    Step(3);
    const b2AABB before = TreeBox(ship);
    // At rest, a box 1 wide with Box2D's usual margin of 0.1 on each side is about 1.2 wide. More
    // than 1.5 shows that the look-ahead is there, without which the comparison below would prove
    // little.
    ASSERT_GT(before.upperBound.x - before.lowerBound.x, 1.5f) << "a moving body's box looks ahead";

    walker->transform()->SetLocalPosition({0.0f, 0.0f, -0.3f});
    // Called directly instead of stepping, because a step moves the ship and may change its box by
    // itself.
    scene.physics().SyncTransforms();
    const b2AABB after = TreeBox(ship);
    // Compared exactly: a box that was left alone keeps the same bits, while one made anew would
    // lose its look-ahead.
    EXPECT_EQ(after.lowerBound, before.lowerBound);
    EXPECT_EQ(after.upperBound, before.upperBound);
    const b2AABB walkerBox = TreeBox(walker);
    // The world's z is Box2D's y, hence the bounds used below. The walker's old box lay around z =
    // 0.3 and did not reach -0.3, so finding the new place inside shows that its box was redone.
    const float z = ship->transform()->position().z - 0.3f;
    EXPECT_LT(walkerBox.lowerBound.y, z);
    EXPECT_GT(walkerBox.upperBound.y, z);
}

TEST_F(PhysicsWorldTest, ChildColliderMovedOnARestingBodyMeetsANeighbourInTheNextStep)
{
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship);
    GameObject* walker = Box("Walker", {0.0f, 0.0f, 0.3f}, true, {0.2f, 1.0f, 0.2f});
    walker->transform()->SetParent(ship->transform());
    GameObject* buoy = Box("Buoy", {0.0f, 0.0f, 3.0f});
    Step(2);
    ASSERT_THAT(Events(buoy), IsEmpty());

    // The walker now covers z from 2.5 to 2.7 and the buoy begins at 2.5. Box2D tests contacts
    // before it moves bodies, so the new pair must be known when the step starts, or the enter
    // would come one step later. The resting ship gives no motion that would bring the pair up.
    walker->transform()->SetLocalPosition({0.0f, 0.0f, 2.6f});
    Step(1);
    EXPECT_THAT(Events(buoy), ElementsAre("enter:Walker")) << "not a step late";
    // The step at the old place is needed: without it the two moves would cancel out and the
    // overlap would never be seen to end.
    walker->transform()->SetLocalPosition({0.0f, 0.0f, 0.3f});
    Step(1);
    walker->transform()->SetLocalPosition({0.0f, 0.0f, 2.6f});
    Step(1);
    EXPECT_THAT(Events(buoy), ElementsAre("enter:Walker", "enter:Walker")) << "left and came back";
}

TEST_F(PhysicsWorldTest, AColliderFollowsAnyMoveBetweenItAndItsBodyWhileTheBodyMovesToo)
{
    // Side under raft under ship: moving the ship alone leaves the side's offset, moving the
    // raft or the side changes it, whichever of the others moved in the same step.
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship);
    GameObject* raft = Box("Raft", {3.0f, 0.0f, 0.0f});
    raft->transform()->SetParent(ship->transform());
    GameObject* side = Box("Side", {3.0f, 0.0f, 1.0f}, true, {0.5f, 1.0f, 0.5f});
    side->transform()->SetParent(raft->transform());
    Step(1);
    // Demands exactly one hit, so the points asked for must lie clear of the raft and the ship,
    // and a fixture left behind at an old place does not count as the side.
    auto sideAt = [&](const Vector3& p) {
        return Engine::Physics::OverlapSphere(p, 0.05f).size() == 1 &&
               Engine::Physics::OverlapSphere(p, 0.05f)[0] == side->GetComponent<Engine::Collider>();
    };
    ASSERT_TRUE(sideAt({3.0f, 0.0f, 1.0f}));

    ship->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_TRUE(sideAt({13.0f, 0.0f, 1.0f})) << "carried by the body";
    // The raft and the ship move before the same step. The side hangs 1 in z from the raft, so it
    // belongs at x = 20 + 3 and z = 4 + 1. Taking the ship's move for the whole change would leave
    // it at z = 1.
    raft->transform()->SetLocalPosition({3.0f, 0.0f, 4.0f});
    ship->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_TRUE(sideAt({23.0f, 0.0f, 5.0f})) << "the raft moved within the ship";
    // With nothing moved, further steps must neither add the raft's offset again nor fall back to
    // the old one.
    Step(2);
    EXPECT_TRUE(sideAt({23.0f, 0.0f, 5.0f})) << "and stays there";
    // The position is relative to the raft, which is at z = 4, so the side ends up at 3.
    side->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    Step(1);
    EXPECT_TRUE(sideAt({23.0f, 0.0f, 3.0f})) << "the side moved within the raft";
}

TEST_F(PhysicsWorldTest, AColliderMovedToAnotherRaftOfItsShipFollowsTheNewRaft)
{
    // Which part of the ship a collider hangs from is remembered; moving it under another raft
    // must make the new raft's moves count, and the old raft's no longer.
    GameObject* ship = Box("Ship", Vector3::zero());
    Moving(ship);
    GameObject* first = Box("First", {3.0f, 0.0f, 0.0f});
    first->transform()->SetParent(ship->transform());
    GameObject* second = Box("Second", {-3.0f, 0.0f, 0.0f});
    second->transform()->SetParent(ship->transform());
    GameObject* side = Box("Side", {3.0f, 0.0f, 1.0f}, true, {0.5f, 1.0f, 0.5f});
    side->transform()->SetParent(first->transform());
    Step(1);
    const auto sideAt = [&](const Vector3& p) {
        const auto hits = Engine::Physics::OverlapSphere(p, 0.05f);
        return hits.size() == 1 && hits[0] == side->GetComponent<Engine::Collider>();
    };
    ASSERT_TRUE(sideAt({3.0f, 0.0f, 1.0f}));

    // The body stays the same and only the path to it changes, so a check for a new Rigidbody
    // alone would miss this. The side's place is now counted from the second raft: x = -3, z = 1.
    side->transform()->SetParent(second->transform(), false);
    side->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    Step(1);
    EXPECT_TRUE(sideAt({-3.0f, 0.0f, 1.0f}));
    second->transform()->SetLocalPosition({-3.0f, 0.0f, 4.0f});
    Step(1);
    EXPECT_TRUE(sideAt({-3.0f, 0.0f, 5.0f})) << "carried by its new raft";
    // The old raft moves alone here, so any shift of the side would mean that it is still tied to
    // its former parent.
    first->transform()->SetLocalPosition({3.0f, 0.0f, -4.0f});
    Step(1);
    EXPECT_TRUE(sideAt({-3.0f, 0.0f, 5.0f})) << "and not by the old one";
}

} // namespace
} // namespace PhysicsTests
