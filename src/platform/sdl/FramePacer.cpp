/*
 * Turns the target rate into a running deadline that Wait moves on by one budget per call and Pace
 * sleeps towards.
 */
#include "platform/sdl/FramePacer.h"

#include <thread>

namespace Engine {

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now)
{
    if (target_ <= 0) {
        started_ = false;
        return Clock::duration::zero();
    }
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_));
    // At 60 frames per second the budget is about 16.7 ms, so running more than about 66.7 ms late
    // restarts the schedule.
    if (!started_ || now - next_ > budget * 4) {
        started_ = true;
        next_ = now + budget;
        return Clock::duration::zero();
    }
    if (now >= next_) {
        next_ += budget;
        return Clock::duration::zero();
    }
    auto wait = next_ - now;
    next_ += budget;
    return wait;
}

void FramePacer::Pace()
{
    auto wait = Wait(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

} // namespace Engine
