/*
 * Checks the camera shake, a shared offset that depends on the time passed to it. Because Offset
 * can be asked about any moment, the tests sample ahead of the clock without running frames. Add
 * starts or strengthens a shake and Reset clears it.
 */
#include "platform/camera/CameraShake.h"

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

class CameraShakeTest : public Testing::EngineFixture {
protected:
    // The largest offset over the next `seconds`, sampled every millisecond.
    static float LargestOffset(float from, float seconds)
    {
        float largest = 0.0f;
        for (float t = from; t < from + seconds; t += 0.001f) largest = std::max(largest, CameraShake::Offset(t).magnitude());
        return largest;
    }
};

TEST_F(CameraShakeTest, AJoltMovesTheViewAndDiesOutWithinItsDuration)
{
    EXPECT_EQ(CameraShake::Offset(Time::unscaledTime()), Vector3::zero()) << "still until something shakes it";
    // Moves the clock away from its starting value, so the shake has to count from the moment it
    // was added.
    Step(10);
    const float start = Time::unscaledTime();
    CameraShake::Add(0.3f);
    const float early = LargestOffset(start, 0.05f);
    EXPECT_GT(early, 0.1f);
    EXPECT_LE(early, 0.3f + 1e-4f);
    EXPECT_LT(LargestOffset(start + 0.25f, 0.05f), early) << "fading";
    EXPECT_EQ(CameraShake::Offset(start + CameraShake::kDuration), Vector3::zero());
    EXPECT_EQ(CameraShake::Offset(start + 5.0f), Vector3::zero());
    EXPECT_EQ(CameraShake::Offset(start).z, 0.0f) << "across the view, never towards it";
}

TEST_F(CameraShakeTest, BlastsInARowAddUpToACapAndNonsenseIsIgnored)
{
    for (int i = 0; i < 10; ++i) CameraShake::Add(0.25f);
    // Ten blasts of 0.25 would sum to 2.5, so the cap has to hold them back.
    EXPECT_LE(LargestOffset(Time::unscaledTime(), 0.1f), CameraShake::kMaxStrength + 1e-4f);
    EXPECT_GT(LargestOffset(Time::unscaledTime(), 0.1f), 0.3f);

    // Without this the earlier blasts would still be shaking and would hide whether the bad
    // strengths were ignored.
    CameraShake::Reset();
    CameraShake::Add(-1.0f);
    CameraShake::Add(0.0f);
    EXPECT_EQ(LargestOffset(Time::unscaledTime(), 0.1f), 0.0f);
}

} // namespace
} // namespace Engine
