#pragma once

#include <functional>

namespace Engine {

class Scene;

// Runs frames in the engine's fixed order:
//  1. Start for behaviours that became active and have not started;
//  2. fixed steps while the accumulator holds a whole step (FixedUpdate, physics step, trigger
//     callbacks, routines waiting for the fixed step), fed at most Time::maximumDeltaTime per frame;
//  3. Update, then routines waiting a frame, seconds or a predicate, then due delayed calls;
//  4. LateUpdate; 5. render (front-end only); 6. routines waiting for the end of the frame;
//  7. destruction sweep, then a pending scene load.
class EngineLoop {
public:
    explicit EngineLoop(Scene& scene);

    // One frame of unscaledDt seconds of real time.
    void Step(float unscaledDt);
    // Whole frames of frameDt until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float frameDt = 1.0f / 60.0f);
    void StepFrames(int frames, float frameDt = 1.0f / 60.0f);

    // Called between LateUpdate and the end-of-frame routines (the window draws here).
    std::function<void()> onRender;
    // While true, frames are not stepped at all (an advertisement is on screen, the window is
    // minimised). GamePause holds the game too, but lets PausedUpdate and rendering run.
    std::function<bool()> paused;

    Scene& scene() { return *scene_; }
    void SetScene(Scene& scene) { scene_ = &scene; }

private:
    Scene* scene_;
    double accumulator_ = 0.0;
};

} // namespace Engine
