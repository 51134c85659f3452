#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class Behaviour;
struct LifeToken;
struct RoutineState;

// When a suspended routine may go on.
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until };

// The return type of a routine body: `Routine Sink() { ...; co_await NextFrame{}; ... }`.
// A Routine does nothing until it is handed to Behaviour::StartCoroutine, or awaited from
// another routine (`co_await Child();`), which runs the child to its end before going on.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { Handle h = h_; h_ = {}; return h; }

    // Awaiting a nested routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle h_;
};

// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> current;
    Behaviour* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    std::uint64_t suspendSeq = 0;
    std::function<bool()> until;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;

    ~RoutineState();
    void DestroyFrames();
};

// Handle returned by StartCoroutine; empty when the routine could not start.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }
    bool operator==(const Coroutine& o) const { return state_.lock() == o.state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double wakeTime = 0.0);
double ScaledNow();
double RealtimeNow();
} // namespace detail

// Waits. Each sets its routine's wait and suspends; the scheduler resumes it in the matching phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Scaled time, measured from the moment of the wait, so a wait object may be kept and reused.
struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Seconds, detail::ScaledNow() + seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::Realtime, detail::RealtimeNow() + seconds); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::FixedUpdate); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Checked once per frame after Update; goes on in the first frame in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace Engine
