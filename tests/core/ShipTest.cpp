#include "CoreFixture.h"

#include "core/AbstractShipSystem.h"
#include "core/IDisableSystem.h"
#include "core/IUpdateableSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;

class StepCounter : public AbstractShipSystem, public IUpdateableSystem {
public:
    int steps = 0;
    void SystemUpdateAction() override { ++steps; }
};

class DeathWatch : public AbstractShipSystem, public IDisableSystem {
public:
    int told = 0;
    void DisableShip() override { ++told; }
};

} // namespace
} // namespace Velk::Core::Testing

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
    ship->OnRaftConnect = [&](Raft* a, Raft* b) { seen.emplace_back(a, b); };
    Raft* debris = MakeRaft({10, 0, 0}, false);
    Side(first, East)->OnConnectingRaft({}, Side(first, East), debris);
    EXPECT_THAT(seen, ElementsAre(std::make_pair(first, debris)));
}

TEST_F(ShipTest, PumpTicksEveryFixedStepBetweenFirstFrameAndDisable)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>(), TypeOf<DeathWatch>()}, {{0, 0, 0}}, {}, false);
    auto* counter = ship->GetSystem<StepCounter>();
    auto* watch = ship->GetSystem<DeathWatch>();

    Step(1, 0.1f); // the first frame holds five fixed steps
    EXPECT_EQ(counter->steps, 5);

    ship->gameObject()->SetActive(false);
    Step(1, 0.1f);
    EXPECT_EQ(counter->steps, 5) << "an inactive ship does not tick";
    ship->gameObject()->SetActive(true);
    Step(1, 0.04f);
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
    ship->Disable();
    EXPECT_EQ(ship->GetSystem<DeathWatch>()->told, 0);
}

TEST_F(ShipTest, DisableNeedsADisableSystem)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>()}, {{0, 0, 0}}, {}, false);
    Step();
    try {
        ship->Disable();
        FAIL();
    } catch (const GameException& e) {
        EXPECT_STREQ(e.what(), "Now such systems in ship");
    }
}

TEST_F(ShipTest, MissingDispatcherFailsTheFirstFrameAndTheShipNeverRuns)
{
    Ship* ship = MakeShip({TypeOf<StepCounter>()}, {{0, 0, 0}}, {}, false);
    ship->OnRaftConnect.Clear();
    Engine::LogCapture log;
    Step(1, 0.1f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No action on raft connect"));
    EXPECT_EQ(ship->GetSystem<StepCounter>()->steps, 0);
}

TEST_F(ShipTest, WorldPositionIsTheRootsPosition)
{
    Ship* ship = MakeShip({}, {{0, 0, 0}}, {3, 0, -7}, false);
    EXPECT_EQ(ship->WorldPosition(), Engine::Vector3(3, 0, -7));
}

} // namespace
} // namespace Velk::Core::Testing
