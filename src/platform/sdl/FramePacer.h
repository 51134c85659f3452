#pragma once

#include <chrono>

namespace Engine {

// Caps the frame rate at a target by sleeping out the rest of each frame's budget. Vsync alone
// is not enough: software renderers and some compositors ignore the swap interval.
//
// The schedule is kept as an absolute deadline so that sleep overshoot does not accumulate into
// a slower rate; after a long stall (a drag, a breakpoint) it restarts instead of racing to
// catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second; 0 or less means uncapped.
    void SetTarget(int framesPerSecond) { target_ = framesPerSecond; }
    int target() const { return target_; }

    // How long to wait, from `now`, before the next frame may start (zero when uncapped or late).
    Clock::duration Wait(Clock::time_point now);
    // Wait() and sleep it.
    void Pace();

private:
    int target_ = 60;
    Clock::time_point next_{};
    bool started_ = false;
};

} // namespace Engine
