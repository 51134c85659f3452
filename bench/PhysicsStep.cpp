// One fixed step of the engine (FixedUpdate dispatch, physics step, trigger delivery) against a
// bare Box2D world holding the same bodies, so the engine's own share of a step can be read off.
// Ends with the engine/bare ratio per body count.

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
// Every body count runs the same trajectory in both worlds, so the iteration count is fixed.
constexpr int kSteps = 300;

class Ticker final : public Engine::Behaviour {
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
};

// Bodies on a grid with gaps of a quarter box, heading every way at up to 1.5 m/s, so that
// neighbours soon meet; every eighth is a trigger.
struct Placement {
    float x, z, vx, vz;
    bool trigger;
};

std::vector<Placement> Layout(int count)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> speed(-1.5f, 1.5f);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<Placement> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % side) * 1.25f;
        const float z = static_cast<float>(i / side) * 1.25f;
        out.push_back({x, z, speed(rng), speed(rng), i % 8 == 0});
    }
    return out;
}

void StepOnce(Engine::Scene& scene)
{
    scene.RunFixedUpdate();
    scene.physics().Step(kStep);
    scene.physics().DeliverContacts();
}

void BM_FixedUpdateDispatch(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::EngineLoop loop(scene);
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
    loop.Step(0.0f); // Start them
    for (auto _ : state) StepOnce(scene);
    state.counters["behaviours"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FixedUpdateDispatch)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EngineBodies(benchmark::State& state)
{
    Engine::Time::Reset();
    Engine::Scene scene;
    Engine::EngineLoop loop(scene);
    for (const Placement& p : Layout(static_cast<int>(state.range(0)))) {
        Engine::GameObject* go = Engine::GameObject::Create("Raft");
        go->transform()->SetPosition({p.x, 0.0f, p.z});
        go->AddComponent<Engine::BoxCollider>()->SetIsTrigger(p.trigger);
        go->AddComponent<Engine::Rigidbody>()->SetVelocity({p.vx, 0.0f, p.vz});
    }
    StepOnce(scene); // makes the bodies
    for (auto _ : state) StepOnce(scene);
    state.counters["bodies"] = static_cast<double>(scene.physics().dynamicBodyCount());
    state.counters["contacts"] = static_cast<double>(scene.physics().box2d().GetContactCount());
}
BENCHMARK(BM_EngineBodies)->Arg(100)->Arg(1000)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state)
{
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world->SetAllowSleeping(false); // as the engine's world
    for (const Placement& p : Layout(static_cast<int>(state.range(0)))) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.z);
        def.linearVelocity.Set(p.vx, p.vz);
        def.fixedRotation = true;
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = p.trigger;
        fd.density = p.trigger ? 0.0f : 1.0f;
        body->CreateFixture(&fd);
    }
    world->Step(kStep, Engine::PhysicsWorld::kVelocityIterations, Engine::PhysicsWorld::kPositionIterations);
    for (auto _ : state)
        world->Step(kStep, Engine::PhysicsWorld::kVelocityIterations, Engine::PhysicsWorld::kPositionIterations);
    state.counters["bodies"] = static_cast<double>(world->GetBodyCount());
    state.counters["contacts"] = static_cast<double>(world->GetContactCount());
}
BENCHMARK(BM_BareBox2D)->Arg(100)->Arg(1000)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Keeps the median of each body benchmark to print the ratios at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // "<function>/<bodies>" -> time per step

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name == "median") medians[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    Engine::Debug::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* bodies : {"100", "1000"}) {
        auto engine = reporter.medians.find(std::string("BM_EngineBodies/") + bodies);
        auto bare = reporter.medians.find(std::string("BM_BareBox2D/") + bodies);
        if (engine == reporter.medians.end() || bare == reporter.medians.end() || bare->second <= 0.0) continue;
        std::printf("engine/bare at %s bodies: %.3f (%.1f us vs %.1f us per step)\n", bodies,
                    engine->second / bare->second, engine->second, bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
