/*
 * Drives a ship through overridden input axes and checks that its movement direction eases towards
 * them and back to rest, with the vertical axis mapped to z.
 */
#include "CoreFixture.h"

#include "core/SimpleMove.h"
#include "platform/input/Input.h"

namespace Velk::Core::Testing {
namespace {

class SimpleMoveTest : public CoreFixture {
protected:

    // Frames as the runner drives them: input first, then the engine.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Engine::Input::NewFrame(kDt);
            Step(1, kDt);
        }
    }
    static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(SimpleMoveTest, AxesBecomeTheHeading)
{
    Ship* ship = MakeShip({TypeOf<MovementSystem>()}, {{0, 0, 0}}, {}, true);
    ship->gameObject()->AddComponent<Utility::SimpleMove>();
    auto* movement = ship->GetSystem<MovementSystem>();

    Engine::Input::SetAxisOverride("Horizontal", 0.5f);
    Engine::Input::SetAxisOverride("Vertical", -1.0f);
    Frames(6);
    // Six frames are 0.1 s, too early for the final value, so only the signs are checked. A
    // further 60 frames, one second, must reach it.
    const Engine::Vector3 easing = movement->Direction();
    EXPECT_GT(easing.x, 0.0f);
    EXPECT_LT(easing.z, 0.0f);
    EXPECT_EQ(easing.y, 0.0f);

    Frames(60);
    EXPECT_EQ(movement->Direction(), Engine::Vector3(0.5f, 0.0f, -1.0f));

    // An empty optional lifts the override instead of forcing the axis to zero.
    Engine::Input::SetAxisOverride("Horizontal", std::nullopt);
    Engine::Input::SetAxisOverride("Vertical", std::nullopt);
    Frames(60);
    EXPECT_EQ(movement->Direction(), Engine::Vector3::zero()) << "released keys settle to rest";
}

} // namespace
} // namespace Velk::Core::Testing
