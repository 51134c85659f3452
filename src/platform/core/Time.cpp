/*
 * Guards the time settings against unusable values and restores the start-up defaults.
 */
#include "platform/core/Time.h"

#include "platform/core/Assert.h"

namespace Engine {

void Time::SetFixedDeltaTime(float dt)
{
    FLOTSAM_ASSERT(dt > 0.0f, "fixedDeltaTime must be positive");
    if (dt > 0.0f) fixedDeltaTime_ = dt;
}

// A negative scale becomes 0.
void Time::SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

void Time::SetMaximumDeltaTime(float t)
{
    // Zero or less is ignored and the previous limit stays.
    if (t > 0.0f) maximumDeltaTime_ = t;
}

void Time::Reset()
{
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    // 50 fixed steps per second of scaled time.
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = 0.3333333f;
    time_ = fixedTime_ = unscaledTime_ = levelLoadTime_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace Engine
