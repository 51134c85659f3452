/*
 * Steps a ship that carries the wandering AI and reads the heading it gives to the movement
 * system. One test predicts the headings by replaying the random draws, the other turns the AI's
 * static switch off.
 */
#include "CoreFixture.h"

#include "core/GenericAI.h"
#include "platform/math/Random.h"

namespace Velk::Core::Testing {
namespace {

class GenericAITest : public CoreFixture {
protected:
};

TEST_F(GenericAITest, NewRandomHeadingInsideTheDiscEveryTwoSeconds)
{
    Ship* ship = MakeShip({TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
    ship->gameObject()->AddComponent<Velk::AI::GenericAI>();
    auto* movement = ship->GetSystem<MovementSystem>();

    // The routine draws from the shared source: the test replays the same draws.
    const Engine::RandomState before = Engine::Random::State();
    std::vector<Engine::Vector3> expected;
    for (int i = 0; i < 3; ++i) {
        const Engine::Vector2 p = Engine::Random::insideUnitCircle();
        expected.emplace_back(p.x, 0.0f, p.y);
    }
    Engine::Random::SetState(before);

    const float dt = 1.0f / 50.0f;
    // The checks fall at 0.02, 1.92, 2.12 and 4.12 seconds, on either side of the change at 2 and
    // just after the one at 4, so frame rounding cannot tip them.
    Step(1, dt);
    EXPECT_EQ(movement->Direction(), expected[0]);
    EXPECT_LE(movement->Direction().magnitude(), 1.0f);
    RunSeconds(1.9f, dt);
    EXPECT_EQ(movement->Direction(), expected[0]) << "held for two seconds";
    RunSeconds(0.2f, dt);
    EXPECT_EQ(movement->Direction(), expected[1]);
    RunSeconds(2.0f, dt);
    EXPECT_EQ(movement->Direction(), expected[2]);
}

TEST_F(GenericAITest, StandstillWhileMoveIsOff)
{
    Ship* ship = MakeShip({TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
    ship->gameObject()->AddComponent<Velk::AI::GenericAI>();
    Step();
    // Without a heading to begin with, the zero expected below would prove nothing.
    ASSERT_NE(ship->GetSystem<MovementSystem>()->Direction(), Engine::Vector3::zero());
    Velk::AI::GenericAI::Move = false;
    // One short frame is enough: the stop does not wait for the next two-second draw.
    Step(1, 0.02f);
    EXPECT_EQ(ship->GetSystem<MovementSystem>()->Direction(), Engine::Vector3::zero());
}

} // namespace
} // namespace Velk::Core::Testing
