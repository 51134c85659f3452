// What the scene's own machinery costs per call: a routine resumed by the scheduler against a
// virtual Update of the same behaviours (paired, CPU time), and the heap allocations of a routine
// pass and of an Event<std::string> call with several listeners (0 is the goal of both).

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/events/Event.h"

#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {
long g_allocations = 0;
}

// Every allocation of the program is counted; GCC takes the malloc/free pair inside the replaced
// operators for a mismatch, which it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

class Ticker final : public Engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Looper final : public Engine::Behaviour {
public:
    int ticks = 0;
    Engine::Routine Loop()
    {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
    void Awake() override { StartCoroutine(Loop()); }
};

constexpr int kBehaviours = 1000;

// One Update pass over 1,000 behaviours against one routine pass over 1,000 routines.
void BM_RoutineResumeVsVirtualUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        Engine::Time::Reset();
        Engine::Scene scene;
        Engine::EngineLoop loop(scene);
        for (int i = 0; i < kBehaviours; ++i) Engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
        for (int i = 0; i < kBehaviours; ++i) Engine::GameObject::Create("Looper")->AddComponent<Looper>();
        loop.Step(0.0f); // Start them
        scene.ResumeRoutines(Engine::WaitKind::NextFrame);
        const long before = g_allocations;
        constexpr int kPasses = 2000;
        for (int i = 0; i < kPasses; ++i) scene.ResumeRoutines(Engine::WaitKind::NextFrame);
        const double perPass = static_cast<double>(g_allocations - before) / kPasses;
        const Bench::PairedResult r = Bench::Paired(
            200, 20, [&] { scene.ResumeRoutines(Engine::WaitKind::NextFrame); }, [&] { scene.RunUpdate(); });
        Bench::Report(state, r, "resume_pass", "update_pass");
        state.counters["allocs_per_pass"] = perPass;
        std::printf("routine resume / virtual Update: %.2f (p10 %.2f, p90 %.2f), %.1f allocations per pass of %d\n",
                    r.ratio, r.low, r.high, perPass, kBehaviours);
    }
}
BENCHMARK(BM_RoutineResumeVsVirtualUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);

// An Event<std::string> with four listeners, called with a string too long for in-place storage.
void BM_EventStringInvoke(benchmark::State& state)
{
    Engine::Event<std::string> event;
    std::size_t total = 0;
    for (int i = 0; i < 4; ++i) event.AddListener([&total](const std::string& s) { total += s.size(); });
    const std::string value(64, 'x');
    const long before = g_allocations;
    long calls = 0;
    for (auto _ : state) {
        event.Invoke(value);
        ++calls;
    }
    benchmark::DoNotOptimize(total);
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations - before) / static_cast<double>(calls);
}
BENCHMARK(BM_EventStringInvoke);

} // namespace

int main(int argc, char** argv) { return Bench::QuietMain(argc, argv); }
