/*
 * Checks that the shipped explosion effect moves the camera, and that the reduce-motion setting
 * holds it still. A blast is made by instantiating the effect from the content folder and stepping
 * the engine, after which the camera offset is sampled. The shake state and the setting outlive a
 * single blast, so the order of calls within the test matters.
 */
#include "battle/ExplosionShake.h"

#include "platform/camera/CameraShake.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Velk::Battle {
namespace {

class ExplosionShakeTest : public Engine::Testing::EngineFixture {
protected:
    ExplosionShakeTest()
    {
        Engine::Services::SetSettings(store);
        Engine::Resources::SetContentRoot(std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content");
    }
    ~ExplosionShakeTest() override { Engine::Resources::ClearCache(); }

    // Sets off the shipped explosion effect and reports the largest view offset just after.
    float Blast()
    {
        auto fx = Engine::Resources::Load("Effects/Explosion");
        EXPECT_TRUE(fx);
        Engine::Instantiate(fx, Engine::Vector3{0.0f, 1.0f, 0.0f}, Engine::Quaternion::identity());
        Step();
        float largest = 0.0f;
        // Takes the peak over a tenth of a second, since an offset read at one instant could
        // happen to be small even during a strong shake.
        for (float t = 0.0f; t < 0.1f; t += 0.002f)
            largest = std::max(largest, Engine::CameraShake::Offset(Engine::Time::unscaledTime() + t).magnitude());
        return largest;
    }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
};

TEST_F(ExplosionShakeTest, TheExplosionShakesTheViewUnlessThePlayerAskedForLessMotion)
{
    EXPECT_GT(Blast(), 0.05f);

    // Without this reset the tail of the first blast could still show up in the zero expected
    // below.
    Engine::CameraShake::Reset();
    UI::SavedProgress::SetReduceMotion(true);
    EXPECT_EQ(Blast(), 0.0f);

    UI::SavedProgress::SetReduceMotion(false);
    EXPECT_GT(Blast(), 0.05f) << "the switch acts at the next blast";
}

} // namespace
} // namespace Velk::Battle
