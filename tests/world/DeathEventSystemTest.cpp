/*
 * Checks a death event component that sits on a child of a ship. It registers with the ship on its
 * first frame, and once the ship is disabled it waits for its delay and raises its event once.
 * Tests note the time of each raise and cover the ship being removed during the wait and there
 * being no ship at all.
 */
#include "WorldFixture.h"

#include "platform/core/Time.h"
#include "world/DeathEventSystem.h"

namespace Velk::World {
namespace {

class DeathEventSystemTest : public Testing::WorldFixture {
protected:
    // A boss-like ship whose death event component sits on a child of the ship.
    DeathEventSystem* MakeShipWithDeathEvent(float delay)
    {
        ship = MakeNamedShip("Boss", {TypeOf<Units::UnitSystem>()});
        Engine::GameObject* holder = Make("DeathEvent");
        holder->transform()->SetParent(ship->transform(), false);
        auto* death = holder->AddComponent<DeathEventSystem>();
        death->SetDelay(delay);
        // Stores the time rather than a count, so one list shows both how often and how late the
        // event came.
        death->OnDeathEvent.AddListener([this] { raisedAt.push_back(Engine::Time::time()); });
        return death;
    }

    Core::Ship* ship = nullptr;
    std::vector<float> raisedAt;
};

TEST_F(DeathEventSystemTest, JoinsItsShipOnTheFirstFrameAndRaisesTheEventOnceAfterTheDelay)
{
    DeathEventSystem* death = MakeShipWithDeathEvent(1.0f);
    EXPECT_FALSE(ship->HasSystem<DeathEventSystem>());
    Step();
    ASSERT_TRUE(ship->HasSystem<DeathEventSystem>());
    EXPECT_TRUE(death->IsInit());

    const float diedAt = Engine::Time::time();
    ship->Disable();
    RunSeconds(0.9f);
    EXPECT_TRUE(raisedAt.empty());
    // Runs to 1.9 s after the death, which leaves 0.9 s past the delay for a second raise to show
    // up.
    RunSeconds(1.0f);
    ASSERT_EQ(raisedAt.size(), 1u);
    // The event can only come on a frame, so it may be slightly later than the exact delay.
    EXPECT_NEAR(raisedAt[0] - diedAt, 1.0f, 1.0f / 30.0f);
}

TEST_F(DeathEventSystemTest, NoEventWhenTheShipIsClearedAwayBeforeTheDelay)
{
    DeathEventSystem* death = MakeShipWithDeathEvent(1.0f);
    Step();
    ship->Disable();
    // The holder's root is the ship, so this destroys the component along with it while the delay
    // is still running.
    Engine::Object::Destroy(death->transform()->root()->gameObject());
    RunSeconds(2.0f);
    EXPECT_TRUE(raisedAt.empty());
}

TEST_F(DeathEventSystemTest, WithoutAShipItLogsAndStaysOutOfTheWay)
{
    Engine::LogCapture log;
    Make("Stray")->AddComponent<DeathEventSystem>();
    Step();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "has no ship"));
}

} // namespace
} // namespace Velk::World
