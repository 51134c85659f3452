#pragma once

#include <cstdint>

namespace Engine {

// Frame and step durations and clocks. Values are set by the frame loop; game code only reads
// them (and may change timeScale and fixedDeltaTime). Inside FixedUpdate, deltaTime is the step.
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt);
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s);
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static double realtimeSinceStartupAsDouble() { return unscaledTime_; }
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static int frameCount() { return frameCount_; }
    // Longest stretch of scaled time one frame may feed the fixed steps (a project setting).
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float t);
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Back to start-up values (a new engine instance, a test).
    static void Reset();

private:
    friend class EngineLoop;
    friend class SceneManager;
    inline static float deltaTime_ = 0.0f;
    inline static float unscaledDeltaTime_ = 0.0f;
    inline static float fixedDeltaTime_ = 0.02f;
    inline static float timeScale_ = 1.0f;
    inline static float maximumDeltaTime_ = 0.3333333f;
    inline static double time_ = 0.0;
    inline static double fixedTime_ = 0.0;
    inline static double unscaledTime_ = 0.0;
    inline static double levelLoadTime_ = 0.0;
    inline static int frameCount_ = 0;
    inline static bool inFixedStep_ = false;
};

} // namespace Engine
