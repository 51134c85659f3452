// One fixed step of the engine (FixedUpdate dispatch, physics step, trigger delivery) against a
// bare Box2D world holding the same bodies, so the engine's own share of a step can be read off.
// The engine/bare ratio per body count is measured paired, on CPU time, with its spread.
// Also a sailing ship whose crew walk against the same ship with its crew standing (paired):
// what a few moving child colliders cost a ship of many fixtures.

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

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

// A ship of side x side rafts sailing in a slow circle, with a crew of trigger spheres on deck;
// walking crew take a step every fixed step.
struct CrewedShip {
    CrewedShip(int side, int crewCount, bool walking) : walking(walking)
    {
        Engine::Time::Reset();
        scene = std::make_unique<Engine::Scene>();
        loop = std::make_unique<Engine::EngineLoop>(*scene);
        ship = Engine::GameObject::Create("Ship");
        body = ship->AddComponent<Engine::Rigidbody>();
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z) {
                Engine::GameObject* raft = Engine::GameObject::Create("Raft");
                raft->transform()->SetParent(ship->transform(), false);
                raft->transform()->SetLocalPosition({2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z)});
                raft->AddComponent<Engine::BoxCollider>()->SetSize({1.9f, 0.4f, 1.9f});
            }
        for (int i = 0; i < crewCount; ++i) {
            Engine::GameObject* unit = Engine::GameObject::Create("Unit");
            unit->transform()->SetParent(ship->transform(), false);
            auto* sphere = unit->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(0.6f);
            sphere->SetIsTrigger(true);
            crew.push_back(unit->transform());
        }
        Place();
        StepOnce(*scene);
    }
    void Place()
    {
        const float span = 2.0f * static_cast<float>(std::sqrt(static_cast<float>(crew.size())));
        for (std::size_t i = 0; i < crew.size(); ++i) {
            const float a = 0.05f * static_cast<float>(tick) + static_cast<float>(i);
            crew[i]->SetLocalPosition({std::fmod(1.3f * static_cast<float>(i), span) + 0.5f * std::cos(a), 0.0f,
                                       std::fmod(0.7f * static_cast<float>(i), span) + 0.5f * std::sin(a)});
        }
    }
    void Step()
    {
        const float heading = 0.01f * static_cast<float>(tick++);
        body->SetVelocity({5.0f * std::cos(heading), 0.0f, 5.0f * std::sin(heading)});
        if (walking) Place();
        StepOnce(*scene);
    }
    bool walking;
    int tick = 0;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::EngineLoop> loop;
    Engine::GameObject* ship = nullptr;
    Engine::Rigidbody* body = nullptr;
    std::vector<Engine::Transform*> crew;
};

// Ratio: crew walking / crew standing, on the same sailing ship.
void BM_WalkingCrewOnASailingShip(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int crewCount = static_cast<int>(state.range(1));
    for (auto _ : state) {
        CrewedShip walking(side, crewCount, true);
        CrewedShip standing(side, crewCount, false);
        const Bench::PairedResult r = Bench::Paired(kSteps, 1, [&] { walking.Step(); }, [&] { standing.Step(); });
        Bench::Report(state, r, "walking", "standing");
        std::printf("%d rafts, %d crew walking / standing: %.3f (p10 %.3f, p90 %.3f; %.1f us vs %.1f us per step, CPU "
                    "time)\n",
                    side * side, crewCount, r.ratio, r.low, r.high, r.a * 1e6, r.b * 1e6);
    }
}
BENCHMARK(BM_WalkingCrewOnASailingShip)->Args({10, 20})->Args({16, 100})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return Bench::QuietMain(argc, argv); }
