#include "platform/core/EngineLoop.h"

#include "platform/core/GamePause.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

EngineLoop::EngineLoop(Scene& scene) : scene_(&scene) {}

void EngineLoop::Step(float unscaledDt)
{
    if (paused && paused()) return;
    if (unscaledDt < 0.0f) unscaledDt = 0.0f;
    Scene& s = *scene_;
    Scene::SetActive(&s);

    if (GamePause::IsPaused()) {
        // The game holds still, clocks included; the screens over the pause still take keys, and a
        // scene load they asked for (a full reset from the pause menu) still happens.
        s.RunPausedUpdate();
        if (onRender) onRender();
        s.Sweep();
        SceneManager::ApplyPendingLoad(s);
        return;
    }

    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = unscaledDt;
    Time::unscaledTime_ += unscaledDt;
    const float scaled = unscaledDt * Time::timeScale_;
    Time::deltaTime_ = scaled;

    s.RunStart();

    // The fixed steps catch up with the frame's scaled time, but never more than the cap per frame,
    // so a long hitch slows the game down rather than freezing it in a spiral of steps.
    accumulator_ += scaled < Time::maximumDeltaTime_ ? scaled : Time::maximumDeltaTime_;
    const double step = Time::fixedDeltaTime_;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        s.RunFixedUpdate();
        s.physics().Step(static_cast<float>(step));
        s.physics().DeliverContacts();
        s.ResumeRoutines(WaitKind::FixedUpdate);
        Time::inFixedStep_ = false;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    Time::time_ += scaled;

    s.RunUpdate();
    s.ResumeRoutines(WaitKind::NextFrame);
    s.RunInvokes();
    s.RunDelayedDestroys();

    s.RunLateUpdate();

    if (onRender) onRender();

    s.ResumeRoutines(WaitKind::EndOfFrame);

    s.Sweep();
    SceneManager::ApplyPendingLoad(s);
}

void EngineLoop::RunFor(float seconds, float frameDt)
{
    const double end = Time::unscaledTime_ + seconds - 1e-9;
    while (Time::unscaledTime_ < end) Step(frameDt);
}

void EngineLoop::StepFrames(int frames, float frameDt)
{
    for (int i = 0; i < frames; ++i) Step(frameDt);
}

} // namespace Engine
