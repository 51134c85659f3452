#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>

namespace PhysicsTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class LazyFixturesTest : public PhysicsFixture {
protected:
    // A ship of n x n decks 1.9 wide on a grid of 2 (like rafts), its first deck at `at`.
    GameObject* Ship(const std::string& name, const Vector3& at, bool lazy, int n = 3,
                     const Vector3& velocity = Vector3::zero())
    {
        GameObject* ship = GameObject::Create(name);
        ship->transform()->SetPosition(at);
        for (int x = 0; x < n; ++x)
            for (int z = 0; z < n; ++z) {
                GameObject* deck = Box(name + std::to_string(x) + std::to_string(z), {0.0f, 0.0f, 0.0f}, false,
                                       {1.9f, 0.4f, 1.9f});
                deck->AddComponent<TouchLog>();
                deck->transform()->SetParent(ship->transform(), false);
                deck->transform()->SetLocalPosition({2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z)});
            }
        Engine::Rigidbody* rb = Moving(ship, velocity);
        rb->SetLazyFixtures(lazy);
        return ship;
    }

    b2Body* BodyOf(GameObject* go)
    {
        const auto* rb = go->GetComponent<Engine::Rigidbody>();
        for (b2Body* b = scene.physics().box2d().GetBodyList(); b != nullptr; b = b->GetNext())
            if (b->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(rb)) return b;
        return nullptr;
    }

    int FixturesOf(GameObject* go)
    {
        int n = 0;
        for (const b2Fixture* f = BodyOf(go)->GetFixtureList(); f != nullptr; f = f->GetNext()) ++n;
        return n;
    }

    // Everything said to the object's colliders, each with its step.
    static void Listen(GameObject* go, int step, std::vector<std::string>& said)
    {
        for (auto* log : go->GetComponentsInChildren<TriggerLog>()) {
            for (const auto& e : log->events) said.push_back(Stamp(step) + log->gameObject()->name + " " + e);
            log->events.clear();
        }
        for (auto* log : go->GetComponentsInChildren<TouchLog>()) {
            for (const auto& e : log->events) said.push_back(Stamp(step) + log->gameObject()->name + " " + e);
            log->events.clear();
        }
    }
    static std::string Stamp(int step)
    {
        std::string s = std::to_string(step);
        return std::string(4 - s.size(), '0') + s + " ";
    }
};

TEST_F(LazyFixturesTest, FarFromEverythingAShipHasNoFixturesButQueriesFindItsDecksAndItWeighsTheSame)
{
    GameObject* lazy = Ship("Lazy", {0.0f, 0.0f, 0.0f}, true);
    GameObject* full = Ship("Full", {100.0f, 0.0f, 0.0f}, false);
    for (GameObject* ship : {lazy, full}) ship->GetComponent<Engine::Rigidbody>()->SetMass(4.0f);
    Step();

    EXPECT_EQ(FixturesOf(lazy), 0);
    EXPECT_EQ(FixturesOf(full), 9);
    const b2Body* a = BodyOf(lazy);
    const b2Body* b = BodyOf(full);
    EXPECT_FLOAT_EQ(a->GetMass(), b->GetMass());
    EXPECT_NEAR(a->GetLocalCenter().x, b->GetLocalCenter().x, 1e-5f);
    EXPECT_NEAR(a->GetLocalCenter().y, b->GetLocalCenter().y, 1e-5f);

    // Queries: the deck under a point, none between decks, the layer mask and the trigger rule held.
    GameObject* deck = lazy->transform()->Find("Lazy11")->gameObject();
    auto* deckBox = deck->GetComponent<Engine::BoxCollider>();
    const auto at = [](const Vector3& p, int mask = Engine::Physics::AllLayers,
                       Engine::QueryTriggerInteraction q = Engine::QueryTriggerInteraction::Collide) {
        return Engine::Physics::OverlapBox(p, {0.02f, 0.02f, 0.02f}, Engine::Quaternion::identity(), mask, q);
    };
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}), ElementsAre(deckBox));
    EXPECT_THAT(at({3.0f, 0.0f, 3.0f}), ElementsAre()) << "between the decks";
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}, 1 << 8), IsEmpty()) << "another layer";
    deck->SetLayer(8);
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}, 1 << 8), ElementsAre(deckBox)) << "moved to that layer";
    deck->SetLayer(0);
    deckBox->SetIsTrigger(true);
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}, Engine::Physics::AllLayers, Engine::QueryTriggerInteraction::Ignore), IsEmpty());
    deckBox->SetIsTrigger(false);
    deckBox->SetEnabled(false);
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}), IsEmpty()) << "a disabled deck";
    deckBox->SetEnabled(true);
    EXPECT_THAT(at({2.0f, 0.0f, 2.0f}), ElementsAre(deckBox));
    std::array<Engine::Collider*, 1> one{};
    EXPECT_EQ(Engine::Physics::OverlapSphereNonAlloc({2.0f, 0.0f, 2.0f}, 3.0f, one), 1) << "stops when full";

    // Losing a corner deck moves the centre of the mass the same way on both.
    for (GameObject* ship : {lazy, full}) Engine::Object::Destroy(ship->transform()->GetChild(0)->gameObject());
    Step(2);
    EXPECT_NEAR(BodyOf(lazy)->GetLocalCenter().x, BodyOf(full)->GetLocalCenter().x, 1e-5f);
    EXPECT_GT(BodyOf(lazy)->GetLocalCenter().x, 2.0f);
}

// What a ship sailing at 5 units a second meets: with lazy fixtures, every callback comes in the
// step it comes in with all fixtures made, and the ship ends where it would.
struct Meeting {
    const char* name;
    bool trigger;
    bool moving;
    bool ship; // a second ship, lazy when the first is
};

class LazyMeetingTest : public LazyFixturesTest, public ::testing::WithParamInterface<Meeting> {
protected:
    std::pair<std::vector<std::string>, Vector3> Sail(bool lazy)
    {
        const Meeting& m = GetParam();
        GameObject* ship = Ship("Ship", {0.0f, 0.0f, 0.0f}, lazy, 3, {5.0f, 0.0f, 0.0f});
        GameObject* target = m.ship ? Ship("Other", {14.0f, 0.0f, 1.0f}, lazy, 2)
                                    : Box("Target", {14.0f, 0.0f, 2.0f}, m.trigger, {1.9f, 0.4f, 1.9f});
        if (!m.ship) target->AddComponent<TouchLog>();
        if (m.moving) Moving(target);
        std::vector<std::string> said;
        for (int step = 0; step < 150; ++step) {
            Step();
            Listen(ship, step, said);
            Listen(target, step, said);
        }
        const Vector3 end = ship->transform()->position();
        Engine::Object::Destroy(ship);
        Engine::Object::Destroy(target);
        Step();
        return {said, end};
    }
};

TEST_P(LazyMeetingTest, BeginsInTheSameStepAsWithEveryFixtureMade)
{
    auto [full, fullEnd] = Sail(false);
    auto [lazy, lazyEnd] = Sail(true);
    ASSERT_THAT(full, Not(IsEmpty())) << "the ship reaches its target";
    // Within a step, Box2D begins contacts in the order it finds the pairs, which depends on
    // when each fixture was made.
    std::sort(full.begin(), full.end());
    std::sort(lazy.begin(), lazy.end());
    EXPECT_EQ(lazy, full);
    EXPECT_NEAR(lazyEnd.x, fullEnd.x, 1e-3f);
    EXPECT_NEAR(lazyEnd.z, fullEnd.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, LazyMeetingTest,
                         ::testing::Values(Meeting{"StaticTrigger", true, false, false},
                                           Meeting{"StaticSolid", false, false, false},
                                           Meeting{"MovingSolid", false, true, false},
                                           Meeting{"MovingTrigger", true, true, false},
                                           Meeting{"LazyShip", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two 3 x 3 ships lying on each other, the second shifted by 0.3 in z, their middle decks walled
// in or not: the middles meet unless both are walled in, and a walled-in middle still meets the
// other ship's outer decks over it, with lazy fixtures or with every fixture made.
struct Walls {
    const char* name;
    bool lazy;
    bool firstWalled;
    bool secondWalled;
    bool middlesMeet;
};

class WalledInTest : public LazyFixturesTest, public ::testing::WithParamInterface<Walls> {};

TEST_P(WalledInTest, WalledInDecksOfTwoBodiesNeverMeet)
{
    const Walls& w = GetParam();
    GameObject* a = Ship("A", {0.0f, 0.0f, 0.0f}, w.lazy);
    GameObject* b = Ship("B", {0.0f, 0.0f, 0.3f}, w.lazy);
    a->transform()->Find("A11")->GetComponent<Engine::Collider>()->SetWalledIn(w.firstWalled);
    b->transform()->Find("B11")->GetComponent<Engine::Collider>()->SetWalledIn(w.secondWalled);
    Step();
    std::vector<std::string> said;
    Listen(a, 0, said);
    EXPECT_THAT(said, Contains("0000 A11 touch:B10")) << "an outer deck over a middle one";
    EXPECT_THAT(said, Contains("0000 A10 touch:B10"));
    EXPECT_EQ(std::count(said.begin(), said.end(), "0000 A11 touch:B11"), w.middlesMeet ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, WalledInTest,
                         ::testing::Values(Walls{"BothLazy", true, true, true, false},
                                           Walls{"BothFull", false, true, true, false},
                                           Walls{"FirstOnlyLazy", true, true, false, true},
                                           Walls{"SecondOnlyLazy", true, false, true, true},
                                           Walls{"NeitherWalledLazy", true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LazyFixturesTest, FixturesComeWithWhatIsNearAndGoWhenItIsGone)
{
    GameObject* ship = Ship("Ship", {0.0f, 0.0f, 0.0f}, true, 4, {5.0f, 0.0f, 0.0f});
    GameObject* castaway = Box("Castaway", {20.0f, 0.0f, 3.0f}, true, {0.5f, 0.5f, 0.5f});
    Step();
    EXPECT_EQ(FixturesOf(ship), 0);

    int most = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        most = std::max(most, FixturesOf(ship));
    }
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 16) << "only the decks near the castaway";
    EXPECT_EQ(FixturesOf(ship), 0) << "sailed on";
    std::vector<std::string> said;
    Listen(castaway, 0, said);
    // It lies between two rows of decks, and each of the eight decks passing over it meets it once.
    EXPECT_EQ(said.size(), 8u);

    // Given up, the lazy fixtures are all made.
    ship->GetComponent<Engine::Rigidbody>()->SetLazyFixtures(false);
    Step();
    EXPECT_EQ(FixturesOf(ship), 16);
    ship->GetComponent<Engine::Rigidbody>()->SetLazyFixtures(true);
    Step();
    EXPECT_EQ(FixturesOf(ship), 0);
}

} // namespace
} // namespace PhysicsTests
