// One fixed step of the engine (FixedUpdate dispatch, physics step, trigger delivery) against a
// bare Box2D world holding the same bodies, so the engine's own share of a step can be read off.
// The engine/bare ratio per body count is measured paired, on CPU time, with its spread.

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "Paired.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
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

// The engine's world and a bare Box2D world holding the same bodies, stepped alternately in one
// process so that their ratio is read on the same machine state (the first versions divided two
// wall-clock medians taken one after the other, which a loaded machine turned into nonsense).
struct EngineBodies {
    explicit EngineBodies(int count)
    {
        Engine::Time::Reset();
        scene = std::make_unique<Engine::Scene>();
        loop = std::make_unique<Engine::EngineLoop>(*scene);
        for (const Placement& p : Layout(count)) {
            Engine::GameObject* go = Engine::GameObject::Create("Raft");
            go->transform()->SetPosition({p.x, 0.0f, p.z});
            go->AddComponent<Engine::BoxCollider>()->SetIsTrigger(p.trigger);
            go->AddComponent<Engine::Rigidbody>()->SetVelocity({p.vx, 0.0f, p.vz});
        }
        StepOnce(*scene); // makes the bodies
    }
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::EngineLoop> loop;
};

struct BareBodies {
    explicit BareBodies(int count) : world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)))
    {
        world->SetAllowSleeping(false); // as the engine's world
        for (const Placement& p : Layout(count)) {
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
        Step();
    }
    void Step() { world->Step(kStep, Engine::PhysicsWorld::kVelocityIterations, Engine::PhysicsWorld::kPositionIterations); }
    std::unique_ptr<b2World> world;
};

// One step each, alternately, kSteps times; the ratio is engine / bare.
void BM_EngineVsBareBox2D(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        EngineBodies engine(count);
        BareBodies bare(count);
        const Bench::PairedResult r = Bench::Paired(kSteps, 1, [&] { StepOnce(*engine.scene); }, [&] { bare.Step(); });
        Bench::Report(state, r, "engine", "bare");
        state.counters["bodies"] = static_cast<double>(engine.scene->physics().dynamicBodyCount());
        state.counters["contacts"] = static_cast<double>(engine.scene->physics().box2d().GetContactCount());
        std::printf("engine/bare at %d bodies: %.3f (p10 %.3f, p90 %.3f; %.1f us vs %.1f us per step, CPU time)\n", count,
                    r.ratio, r.low, r.high, r.a * 1e6, r.b * 1e6);
    }
}
BENCHMARK(BM_EngineVsBareBox2D)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Bench::QuietMain(argc, argv); }
