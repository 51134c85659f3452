/*
 * Moves control between nested routines and records what a suspended one waits for. Awaiting a
 * child makes it the state's current frame, and its end hands control back to the parent.
 */
#include "platform/routines/Routine.h"

#include "platform/core/Assert.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {
std::uint64_t g_suspendSeq = 0;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept
{
    auto& p = h.promise();
    // Returning the parent's handle resumes it directly. A root has no continuation, so control
    // goes back to whoever resumed it.
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept
{
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept
{
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    // Resuming must enter the innermost frame, so current follows the child.
    if (child.state) child.state->current = h_;
    return h_;
}

void Routine::await_resume()
{
    // An exception caught in the child resurfaces at the parent's co_await.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames()
{
    FLOTSAM_ASSERT(!running, "a routine's frames cannot be destroyed while it runs; stop it and let it suspend");
    // Destroying the root frame destroys any nested Routine it holds, and with it the child frames.
    if (root) root.destroy();
    root = {};
    current = {};
}

bool Coroutine::IsRunning() const
{
    auto s = state_.lock();
    return s && !s->finished;
}

namespace detail {

void SuspendOn(Routine::Handle h, WaitKind kind, double wakeTime)
{
    RoutineState* s = h.promise().state;
    FLOTSAM_ASSERT(s != nullptr, "a routine must be started with StartCoroutine before it waits");
    s->wait = kind;
    s->wakeTime = wakeTime;
    // Every suspension takes a higher number, so suspensions can be put in order.
    s->suspendSeq = ++g_suspendSeq;
    s->until = nullptr;
}

double ScaledNow() { return Time::timeAsDouble(); }
double RealtimeNow() { return Time::realtimeSinceStartupAsDouble(); }

std::uint64_t CurrentSuspendSeq() { return g_suspendSeq; }

} // namespace detail

void WaitUntil::await_suspend(Routine::Handle h) const
{
    detail::SuspendOn(h, WaitKind::Until);
    // Set after SuspendOn, which clears any earlier predicate.
    h.promise().state->until = predicate;
}

} // namespace Engine
