/*
 * Drives a ship through the on-screen stick and checks that the stick's x and y become the
 * heading's x and z, with the body's velocity following one step later. The second test holds the
 * static movement lock and expects the velocity to outlast the stick. Each test sets that lock
 * itself, because it is shared with the other tests.
 */
#include "CoreFixture.h"

#include "core/JoystickToShip.h"
#include "platform/input/OnScreenStick.h"
#include "platform/physics/Rigidbody.h"

namespace Velk::Core::Testing {
namespace {

class JoystickToShipTest : public CoreFixture {
protected:
    void SetUp() override
    {
        ship = MakeShip({TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
        stick = Make("Stick")->AddComponent<Engine::OnScreenStick>();
        stick->followPointer = false;
        ship->gameObject()->AddComponent<Velk::Joystiks::JoystickToShip>()->SetJoystick(stick);
        // Wide enough to keep the ship inside, so the area rule does not replace the heading taken
        // from the stick.
        MovementSystem::AreaSize = 100.0f;
    }

    Ship* ship = nullptr;
    Engine::OnScreenStick* stick = nullptr;
};

TEST_F(JoystickToShipTest, StickBecomesHeadingAndThrottle)
{
    MovementSystem::GlobalLock = false;
    struct Case {
        Engine::Vector2 stick;
        Engine::Vector3 velocity;
    };
    const Case cases[] = {{{0.3f, 0.4f}, {1.5f, 0, 2}}, {{-1, 0}, {-5, 0, 0}}, {{0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        stick->SetDirection(c.stick);
        Step(1, 0.02f);
        EXPECT_EQ(ship->GetSystem<MovementSystem>()->Direction(), Engine::Vector3(c.stick.x, 0, c.stick.y));
        Step(1, 0.02f); // the heading written this frame drives the next physics step
        EXPECT_EQ(ship->GetComponent<Engine::Rigidbody>()->velocity(), c.velocity);
    }
}

TEST_F(JoystickToShipTest, LockedShipCoastsWhateverTheStickSays)
{
    MovementSystem::GlobalLock = true;
    auto* body = ship->GetComponent<Engine::Rigidbody>();
    body->SetVelocity({2, 0, 0});
    stick->SetDirection({0, 1});
    Step(5, 0.02f);
    EXPECT_EQ(body->velocity(), Engine::Vector3(2, 0, 0));
    // Five steps of 0.02 s at speed 2 cover about 0.2, so 0.1 tolerates a step that does not move
    // the ship.
    EXPECT_GT(ship->WorldPosition().x, 0.1f);
}

} // namespace
} // namespace Velk::Core::Testing
