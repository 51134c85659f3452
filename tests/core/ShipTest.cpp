/*
 * Takes ships through their life: first frame, fixed-step ticking, growth by joining rafts, and
 * Disable. Two small probe systems record what the ship tells its systems, and the tests read
 * their counters after stepping the scene. Order matters throughout, because the first frame makes
 * the rafts live and checks the dispatcher, and Disable has no effect before it. The later tests
 * use the real movement, connect, disabling and sink systems, on ships built in code or loaded
 * from templates.
 */
#include "CoreFixture.h"

#include "core/AbstractShipSystem.h"
#include "core/ConnectSystem.h"
#include "core/DisablingSystem.h"
#include "core/SinkSystem.h"
#include "core/JoystickToShip.h"
#include "core/IDisableSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/input/OnScreenStick.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;

// Goes up by one for each fixed step in which the ship ticks its systems, so steps can be compared
// with frame time divided by step length.
class StepCounter : public AbstractShipSystem, public IUpdateableSystem {
public:
    int steps = 0;
    void SystemUpdateAction() override { ++steps; }
};

// Counts how often the ship passes on a Disable. It also serves as the disable system without
// which Disable throws.
class DeathWatch : public AbstractShipSystem, public IDisableSystem {
public:
    int told = 0;
    void DisableShip() override { ++told; }
};

} // namespace
} // namespace Velk::Core::Testing

// Stands at global scope, hence the closed namespaces and full names. Types in an unnamed
// namespace can still be reached through the enclosing one within the same source file.
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::StepCounter, "Velk.Tests.StepCounter", "Velk.Tests");
FLOTSAM_SHIP_SYSTEM(Velk::Core::Testing::DeathWatch, "Velk.Tests.DeathWatch", "Velk.Tests");

namespace Velk::Core::Testing {
namespace {

class ShipTest : public CoreFixture {};

TEST_F(ShipTest, FirstFrameMakesRaftsLiveAndWiresThemToTheDispatcherReadAtCallTime)
{
    Ship* ship = MakeShip({}, {{0, 0, 0}, {2, 0, 0}}, {5, 0, 5}, false);
    Raft* first = ship->Rafts[0].get();
    EXPECT_FALSE(first->IsInit()) << "rafts go live on the first frame, not at creation";
    Step();
    EXPECT_TRUE(first->IsInit());
    EXPECT_TRUE(ship->Rafts[1]->IsInit());

    std::vector<std::pair<Raft*, Raft*>> seen;
    // Replaced after the first frame has wired the rafts: a raft that had kept a copy of the
    // earlier dispatcher would leave seen empty.
    ship->OnRaftConnect = [&](Raft* a, Raft* b) { seen.emplace_back(a, b); };
    Raft* debris = MakeRaft({10, 0, 0}, false);
    // Calls the side's handler by hand in place of a physics contact. The ship's own raft must
    // come first in the pair and the debris second.
    Side(first, East)->OnConnectingRaft({}, Side(first, East), debris);
    EXPECT_THAT(seen, ElementsAre(std::make_pair(first, debris)));
}

TEST_F(ShipTest, PumpTicksEveryFixedStepBetweenFirstFrameAndDisable)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>(), TypeOf<DeathWatch>()}, {{0, 0, 0}}, {}, false);
    auto* counter = ship->GetSystem<StepCounter>();
    auto* watch = ship->GetSystem<DeathWatch>();

    Step(1, 0.1f); // the first frame holds five fixed steps
    // 0.1 s over five steps gives a fixed step of 0.02 s, the basis for the counts below.
    EXPECT_EQ(counter->steps, 5);

    ship->gameObject()->SetActive(false);
    Step(1, 0.1f);
    EXPECT_EQ(counter->steps, 5) << "an inactive ship does not tick";
    ship->gameObject()->SetActive(true);
    Step(1, 0.04f);
    // 0.04 s adds two steps, 5 + 2 = 7. The time spent inactive is not made up afterwards.
    EXPECT_EQ(counter->steps, 7);

    ship->Disable();
    ship->Disable();
    EXPECT_EQ(watch->told, 1) << "a second Disable tells nobody";
    Step(1, 0.1f);
    EXPECT_EQ(counter->steps, 7) << "no more steps after Disable";
}

TEST_F(ShipTest, DisableBeforeTheFirstFrameDoesNothing)
{
    Ship* ship = MakeShip({TypeOf<DeathWatch>()}, {{0, 0, 0}}, {}, false);
    // No frame has run yet, so the call returns quietly without reaching the watch.
    ship->Disable();
    EXPECT_EQ(ship->GetSystem<DeathWatch>()->told, 0);
}

TEST_F(ShipTest, DisableNeedsADisableSystem)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>()}, {{0, 0, 0}}, {}, false);
    // Needed to reach the exception: before the first frame Disable would simply do nothing.
    Step();
    try {
        ship->Disable();
        FAIL();
    } catch (const GameException& e) {
        // Matched letter for letter, so rewording the ship's message breaks this test.
        EXPECT_STREQ(e.what(), "Now such systems in ship");
    }
}

TEST_F(ShipTest, MissingDispatcherFailsTheFirstFrameAndTheShipNeverRuns)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>()}, {{0, 0, 0}}, {}, false);
    // Must come before the first frame, which is when the ship looks for its dispatcher.
    ship->OnRaftConnect.Clear();
    Engine::LogCapture log;
    Step(1, 0.1f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No action on raft connect"));
    // The frame was long enough for five fixed steps, yet the failed start kept every one from the
    // systems. The error reaches the log and does not escape from Step.
    EXPECT_EQ(ship->GetSystem<StepCounter>()->steps, 0);
}

TEST_F(ShipTest, WorldPositionIsTheRootsPosition)
{
    Ship* ship = MakeShip({}, {{0, 0, 0}}, {3, 0, -7}, false);
    EXPECT_EQ(ship->WorldPosition(), Engine::Vector3(3, 0, -7));
}

} // namespace
} // namespace Velk::Core::Testing

namespace Velk::Core::Testing {
namespace {

// The whole joining path under real physics: stick → movement → body → side triggers → raft →
// ship → dispatcher → ConnectSystem; with the ship and rafts built in code or from the templates.
class ShipSailingTest : public CoreFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Clearing the cache before and after means each test loads its templates afresh and leaves
    // none behind for the next.
    ShipSailingTest() { Engine::Resources::ClearCache(); }
    ~ShipSailingTest() override { Engine::Resources::ClearCache(); }

    bool FromTemplates() const { return GetParam(); }
    Ship* NewShip()
    {
        if (!FromTemplates())
            return MakeShip({TypeOf<MovementSystem>(), TypeOf<ConnectSystem>()}, {{0, 0, 0}}, {}, true);
        return Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/Ship"))->GetComponent<Ship>();
    }
    Raft* NewDebris(const Engine::Vector3& at)
    {
        if (!FromTemplates()) return MakeRaft(at);
        return Engine::Instantiate(Engine::Resources::LoadTemplate("Rafts/Raft"), at, Engine::Quaternion::identity())
            ->GetComponent<Raft>();
    }
};

TEST_P(ShipSailingTest, GrowsByTheRaftsItSailsIntoAndOnlyItsOuterEdgesListen)
{
    // Both settings belong to the class and not to one ship, so values left by another test would
    // otherwise carry over.
    MovementSystem::GlobalLock = false;
    MovementSystem::AreaSize = 100.0f;
    Ship* ship = NewShip();
    auto* stick = Make("Stick")->AddComponent<Engine::OnScreenStick>();
    stick->followPointer = false;
    // Full deflection along x, which sends the ship towards the debris.
    stick->SetDirection({1.0f, 0.0f});
    ship->gameObject()->AddComponent<Velk::Joystiks::JoystickToShip>()->SetJoystick(stick);

    // Two straight ahead (slightly off the centre line) and one that the front raft's north edge
    // sweeps into.
    Raft* ahead = NewDebris({6.0f, 0.0f, 0.3f});
    Raft* further = NewDebris({12.0f, 0.0f, -0.2f});
    Raft* alongside = NewDebris({16.0f, 0.0f, 2.0f});
    RunSeconds(3.0f, 1.0f / 60.0f);

    // An assert, because the lines below index four entries. Rafts are listed in the order they
    // joined.
    ASSERT_EQ(ship->Rafts.size(), 4u);
    EXPECT_EQ(ship->Rafts[1].get(), ahead);
    EXPECT_EQ(ship->Rafts[2].get(), further);
    EXPECT_EQ(ship->Rafts[3].get(), alongside);
    // Places relative to the ship. The debris lay 0.3 and -0.2 off the line, so joining must have
    // pulled it onto the two-unit lattice.
    const std::vector<Engine::Vector3> lattice = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 2}};
    for (std::size_t i = 0; i < lattice.size(); ++i) {
        const Raft* raft = ship->Rafts[i].get();
        EXPECT_EQ(raft->transform()->parent(), ship->transform()) << i;
        EXPECT_EQ(raft->Position(), lattice[i]) << i << ": " << raft->Position();
        EXPECT_EQ(raft->transform()->localScale(), Engine::Vector3::one()) << i;
        EXPECT_TRUE(raft->IsInit()) << i;
    }
    // A side listens exactly when no raft of the ship sits across it.
    for (std::size_t i = 0; i < lattice.size(); ++i) {
        for (int s = 0; s < 4; ++s) {
            // For example, the east side of the raft at {0, 0, 0} faces {2, 0, 0}, which is taken,
            // so it must be silent; its west side faces {-2, 0, 0} and listens. Three neighbouring
            // pairs silence six of the sixteen sides.
            const Engine::Vector3 across = lattice[i] + 2.0f * kSideOffsets[s];
            const bool covered = std::find(lattice.begin(), lattice.end(), across) != lattice.end();
            EXPECT_EQ(Side(ship->Rafts[i].get(), s)->IsInit(), !covered) << "raft " << i << " side " << s;
        }
    }
    EXPECT_GT(ship->WorldPosition().x, 10.0f) << "it kept sailing while it grew";
}

// Runs the test once per way of building, and the name tells which of them failed.
INSTANTIATE_TEST_SUITE_P(Built, ShipSailingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "FromTemplates" : "InCode"; });

class ShipTemplateTest : public CoreFixture {
protected:
    ShipTemplateTest() { Engine::Resources::ClearCache(); }
    ~ShipTemplateTest() override { Engine::Resources::ClearCache(); }
};

TEST_F(ShipTemplateTest, BuildsItsSystemsInListOrderAndStartsWithOneLiveRaft)
{
    Engine::GameObject* go = Engine::Instantiate(Engine::Resources::LoadTemplate("Ships/Ship"), {5, 0, 5},
                                                 Engine::Quaternion::identity());
    auto* ship = go->GetComponent<Ship>();
    ASSERT_NE(ship, nullptr);
    std::vector<const ShipSystemType*> built;
    // typeid on the dereferenced system gives its actual class, which the registry maps back to
    // the entry that TypeOf returns.
    for (const auto& system : ship->Systems()) built.push_back(ShipSystemRegistry::Find(std::type_index(typeid(*system))));
    EXPECT_THAT(built, ElementsAre(TypeOf<MovementSystem>(), TypeOf<ConnectSystem>(), TypeOf<DisablingSystem>(),
                                   TypeOf<SinkSystem>()));
    ASSERT_EQ(ship->Rafts.size(), 1u);
    Raft* raft = ship->Rafts[0].get();
    ASSERT_NE(raft, nullptr);
    EXPECT_EQ(raft->transform()->parent(), ship->transform());
    EXPECT_EQ(raft->WorldPosition(), Engine::Vector3(5, 0, 5));

    Step();
    EXPECT_TRUE(raft->IsInit());
    // A lone raft has no neighbour, so all four sides listen.
    EXPECT_THAT(Listening(raft), ElementsAre(true, true, true, true));
    // Has to follow the step above, as Disable does nothing before the first frame.
    ship->Disable(); // scatters and sinks without complaint
    RunSeconds(0.5f);
    EXPECT_LT(ship->WorldPosition().y, 0.0f);
}

} // namespace
} // namespace Velk::Core::Testing
