/*
 * Checks that floating objects follow a sine wave around their resting height, each with its own
 * phase. Both tests create objects through MakeBob, step the engine and compare the height with
 * Expected. That helper recomputes the wave from the current engine time, so it must be called
 * after the step being checked.
 */
#include "support/EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "world/WaterBob.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Velk::World {
namespace {

class WaterBobTest : public Engine::Testing::EngineFixture {
protected:
    WaterBob* MakeBob(const Engine::Vector3& at)
    {
        Engine::GameObject* go = Make("Chest");
        go->transform()->SetPosition(at);
        return go->AddComponent<WaterBob>();
    }
    static float Expected(const WaterBob* bob, float restY)
    {
        // The sine is subtracted: with restY 1, height 0.5 and a sine of 1, the result is 0.5.
        return restY - bob->height * std::sin(bob->period * (Engine::Time::time() + bob->offset));
    }
};

TEST_F(WaterBobTest, BobsAroundWhereItFloatsWithItsOwnPhase)
{
    std::vector<WaterBob*> bobs;
    for (int i = 0; i < 8; ++i) bobs.push_back(MakeBob({static_cast<float>(i), 0, 2}));
    // Each starts at the far end of the allowed range, so the first offset within it replaces
    // both.
    float low = 1.0f;
    float high = -1.0f;
    for (const WaterBob* bob : bobs) {
        EXPECT_GE(bob->offset, -1.0f);
        EXPECT_LE(bob->offset, 1.0f);
        low = std::min(low, bob->offset);
        high = std::max(high, bob->offset);
    }
    EXPECT_GT(high - low, 0.5f) << "phases are drawn per object";

    for (int frame = 0; frame < 120; ++frame) {
        Step();
        for (const WaterBob* bob : bobs) {
            const Engine::Vector3 p = bob->transform()->position();
            EXPECT_NEAR(p.y, Expected(bob, 0.0f), 1e-4f);
            EXPECT_FLOAT_EQ(p.z, 2.0f);
        }
    }
}

TEST_F(WaterBobTest, AnObjectMovedRightAfterCreationBobsWhereItWasPut)
{
    // The generator clones a pick-up at its own origin and only then moves it onto its node.
    WaterBob* bob = MakeBob({0, 0, 0});
    bob->transform()->SetPosition({8, 1, -6});
    Step();
    // The rest position must be the moved one, not the origin where the component was added.
    EXPECT_EQ(bob->initialPosition, Engine::Vector3(8, 1, -6));
    RunSeconds(0.5f);
    const Engine::Vector3 p = bob->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 8.0f);
    EXPECT_FLOAT_EQ(p.z, -6.0f);
    EXPECT_NEAR(p.y, Expected(bob, 1.0f), 1e-4f);
}

} // namespace
} // namespace Velk::World
