// The ship core's hot paths: joining free rafts one after another, one physics step of a sea of
// ships (update pump, velocity law, Box2D, trigger delivery), big ships overlapping against the
// same ships apart, and the frame cost per ship as the sea fills up (both paired, CPU time).

#include "core/ConnectSystem.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
#include "core/RaftReach.h"
#include "core/RaftSide.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Velk::Core::Raft;
using Velk::Core::RaftSide;
using Velk::Core::Ship;

const Vector3 kSideOffsets[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

// The raft template's layout, built in code: solid tagged root, four sides with their strips, a reach.
Engine::GameObject* BuildRaft(Engine::Scene& scene, const Vector3& localPosition, Engine::GameObject* parent)
{
    Engine::GameObject* root = scene.CreateObject("Raft", true);
    root->SetTag("Raft");
    if (parent != nullptr) root->transform()->SetParent(parent->transform(), false);
    root->transform()->SetLocalPosition(localPosition);
    root->AddComponent<Engine::BoxCollider>()->SetSize({1.9f, 0.4f, 1.9f});
    auto* raft = root->AddComponent<Raft>();
    raft->SetContainerAsDefault();
    std::vector<Engine::Ref<RaftSide>> sides;
    for (const Vector3& offset : kSideOffsets) {
        Engine::GameObject* sideObject = scene.CreateObject("Side", true);
        sideObject->transform()->SetParent(root->transform(), false);
        sideObject->transform()->SetLocalPosition(offset);
        auto* trigger = sideObject->AddComponent<Engine::BoxCollider>();
        trigger->SetSize(offset.x == 0.0f ? Vector3(1.8f, 0.4f, 0.3f) : Vector3(0.3f, 0.4f, 1.8f));
        trigger->SetIsTrigger(true);
        auto* side = sideObject->AddComponent<RaftSide>();
        side->LocalPosition = offset;
        sides.emplace_back(side);
    }
    raft->SetSides(std::move(sides));
    Engine::GameObject* reachObject = scene.CreateObject("Reach", true);
    reachObject->transform()->SetParent(root->transform(), false);
    auto* reach = reachObject->AddComponent<Engine::BoxCollider>();
    reach->SetSize({2.5f, 0.4f, 2.5f});
    reach->SetIsTrigger(true);
    reachObject->AddComponent<Velk::Core::RaftReach>();
    return root;
}

Ship* BuildShip(Engine::Scene& scene, const Vector3& position, const std::vector<Vector3>& rafts)
{
    Engine::GameObject* root = scene.CreateObject("Ship", true);
    root->transform()->SetPosition(position);
    // Lazy fixtures, as every ship template has them.
    root->AddComponent<Engine::Rigidbody>()->SetLazyFixtures(true);
    auto* ship = root->AddComponent<Ship>();
    ship->SavedSystems.emplace_back(Velk::Core::ShipSystemRegistry::Of<Velk::Core::MovementSystem>());
    ship->SavedSystems.emplace_back(Velk::Core::ShipSystemRegistry::Of<Velk::Core::ConnectSystem>());
    for (const Vector3& offset : rafts) ship->Rafts.emplace_back(BuildRaft(scene, offset, root)->GetComponent<Raft>());
    scene.FinishBuilding(root);
    return ship;
}

struct World {
    World()
    {
        Engine::Debug::SetQuiet(true);
        Engine::Time::Reset();
        Engine::Random::InitState(7);
        scene = std::make_unique<Engine::Scene>();
        loop = std::make_unique<Engine::EngineLoop>(*scene);
    }
    ~World()
    {
        loop.reset();
        scene.reset();
    }
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::EngineLoop> loop;
};

// N debris joined one by one, filling a block row by row (25 wide for 500, 50 wide for 2,000):
// each touches the raft to its west (or, at the start of a row, the raft to its south) as a
// contact report would. A join should cost the same whatever the ship's size.
void BM_JoinRaftsOneByOne(benchmark::State& state)
{
    const int kRafts = static_cast<int>(state.range(0));
    const int kWidth = kRafts >= 2000 ? 50 : 25;
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        Ship* ship = BuildShip(*world.scene, {}, {Vector3::zero()});
        world.loop->Step(0.02f);
        std::vector<Raft*> placed = {ship->Rafts[0].get()};
        std::vector<Raft*> debris;
        for (int i = 1; i <= kRafts; ++i) {
            const float x = 2.0f * static_cast<float>(i % kWidth);
            const float z = 2.0f * static_cast<float>(i / kWidth);
            Engine::GameObject* go = BuildRaft(*world.scene, {x + 0.2f, 0.0f, z - 0.1f}, nullptr);
            world.scene->FinishBuilding(go);
            debris.push_back(go->GetComponent<Raft>());
        }
        state.ResumeTiming();

        for (int i = 1; i <= kRafts; ++i) {
            Raft* anchor = (i % kWidth == 0) ? placed[static_cast<std::size_t>(i - kWidth)] : placed.back();
            Raft* next = debris[static_cast<std::size_t>(i - 1)];
            ship->OnRaftConnect(anchor, next);
            placed.push_back(next);
        }

        state.PauseTiming();
        if (ship->Rafts.size() != static_cast<std::size_t>(kRafts) + 1) state.SkipWithError("not every raft joined");
        world.loop->Step(0.02f); // the re-parented colliders are rebuilt here, outside the timing
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRafts);
}
BENCHMARK(BM_JoinRaftsOneByOne)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// 50 ships of 20 rafts (5 x 4 blocks) spread over the sea, all steering: one fixed step each
// iteration (FixedUpdate pump, velocity law, Box2D step, trigger delivery).
void BM_PhysicsStep50ShipsOf20Rafts(benchmark::State& state)
{
    World world;
    Velk::Core::MovementSystem::GlobalLock = false;
    Velk::Core::MovementSystem::AreaSize = 400.0f;
    std::vector<Vector3> block;
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 4; ++z) block.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
    std::vector<Ship*> ships;
    for (int i = 0; i < 50; ++i) {
        const Vector3 at(static_cast<float>(i % 10) * 30.0f - 150.0f, 0.0f, static_cast<float>(i / 10) * 30.0f - 75.0f);
        ships.push_back(BuildShip(*world.scene, at, block));
    }
    world.loop->Step(0.02f);
    for (Ship* ship : ships) {
        const Engine::Vector2 heading = Engine::Random::insideUnitCircle();
        ship->GetSystem<Velk::Core::MovementSystem>()->SetDirection({heading.x, 0.0f, heading.y});
    }
    for (auto _ : state) world.loop->Step(0.02f);
    state.counters["rafts"] = 50 * 20;
    Velk::Core::MovementSystem::GlobalLock = true;
}
BENCHMARK(BM_PhysicsStep50ShipsOf20Rafts)->Unit(benchmark::kMicrosecond);

// A square ship of side x side rafts, its inner sides closed as joining leaves them.
Ship* BuildSquareShip(Engine::Scene& scene, const Vector3& position, int side)
{
    std::vector<Vector3> rafts;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) rafts.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
    Ship* ship = BuildShip(scene, position, rafts);
    for (const auto& ref : ship->Rafts) {
        Raft* raft = ref.get();
        const Vector3 p = raft->Position();
        for (const Vector3& offset : kSideOffsets) {
            const Vector3 n = p + 2.0f * offset;
            const bool inside = n.x >= 0.0f && n.z >= 0.0f && n.x <= 2.0f * static_cast<float>(side - 1) &&
                                n.z <= 2.0f * static_cast<float>(side - 1);
            if (inside) raft->ClosestRaftSide(raft->WorldPosition() + offset)->gameObject()->SetActive(false);
        }
    }
    return ship;
}

// Ships held where they were placed: every step puts them back and stills them, so that
// overlapping ones stay overlapped however hard Box2D pushes them apart.
struct Fleet {
    World world;
    std::vector<Ship*> ships;
    std::vector<Vector3> homes;

    void Add(const Vector3& at, int side)
    {
        ships.push_back(BuildSquareShip(*world.scene, at, side));
        homes.push_back(at);
    }
    void Step()
    {
        Engine::Scene::SetActive(world.scene.get());
        for (std::size_t i = 0; i < ships.size(); ++i) {
            ships[i]->transform()->SetPositionAndRotation(homes[i], Engine::Quaternion::identity());
            ships[i]->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3::zero());
        }
        world.loop->Step(0.02f);
    }
};

// Two or four square ships (10 x 10 rafts, or 20 x 20): overlapping by one raft column, by half,
// or lying on each other, against the same ships far apart. Ratio: overlapping / apart.
void BM_ShipsOverlapVsApart(benchmark::State& state)
{
    const int ships = static_cast<int>(state.range(0));
    const float shift = static_cast<float>(state.range(1)); // metres between neighbours' origins
    // 1: every sensor pair makes a contact (the engine's default); 0: the game's setting.
    const bool triggersMeet = state.range(2) != 0;
    const int side = static_cast<int>(state.range(3));
    const float far = 6.0f * static_cast<float>(side);
    Engine::PhysicsSettings::SetTriggersMeetTriggers(triggersMeet);
    for (auto _ : state) {
        Fleet apart, overlapping;
        for (int i = 0; i < ships; ++i) {
            apart.Add({far * static_cast<float>(i), 0.0f, 0.0f}, side);
            overlapping.Add({shift * static_cast<float>(i), 0.0f, 0.3f * static_cast<float>(i)}, side);
        }
        apart.Step();
        overlapping.Step();
        const Bench::PairedResult r = Bench::Paired(60, 2, [&] { overlapping.Step(); }, [&] { apart.Step(); });
        Bench::Report(state, r, "overlapping", "apart");
        state.counters["contacts"] = static_cast<double>(overlapping.world.scene->physics().box2d().GetContactCount());
        std::printf("%d ships of %d rafts %g m apart / %g m apart, triggers %s triggers: %.2f (p10 %.2f, p90 %.2f; "
                    "%.0f us vs %.0f us)\n",
                    ships, side * side, shift, far, triggersMeet ? "meet" : "ignore", r.ratio, r.low, r.high, r.a * 1e6,
                    r.b * 1e6);
    }
    Engine::PhysicsSettings::Reset();
}
BENCHMARK(BM_ShipsOverlapVsApart)
    ->ArgsProduct({{2}, {18, 10, 1}, {1, 0}, {10}})
    ->ArgsProduct({{4}, {10, 1}, {1, 0}, {10}})
    ->ArgsProduct({{2, 4}, {1}, {0}, {20}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A sea of n steering ships of 20 rafts against a sea of 10 such ships, paired; the ratio is the
// frame cost per ship at n over that at 10 (1.0: linear growth).
struct Sea {
    World world;
    explicit Sea(int count)
    {
        Velk::Core::MovementSystem::GlobalLock = false;
        Velk::Core::MovementSystem::AreaSize = 2000.0f;
        std::vector<Vector3> block;
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 4; ++z) block.emplace_back(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
        const int row = 20;
        for (int i = 0; i < count; ++i) {
            const Vector3 at(static_cast<float>(i % row) * 40.0f, 0.0f, static_cast<float>(i / row) * 40.0f);
            ships.push_back(BuildShip(*world.scene, at, block));
        }
        world.loop->Step(0.02f);
        for (Ship* ship : ships) {
            const Engine::Vector2 heading = Engine::Random::insideUnitCircle();
            ship->GetSystem<Velk::Core::MovementSystem>()->SetDirection({heading.x, 0.0f, heading.y});
        }
    }
    ~Sea() { Velk::Core::MovementSystem::GlobalLock = true; }
    void Step()
    {
        Engine::Scene::SetActive(world.scene.get());
        world.loop->Step(0.02f);
    }
    std::vector<Ship*> ships;
};

void BM_GrowthPerShip(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Sea small(10);
        Sea big(count);
        const Bench::PairedResult r = Bench::Paired(40, 2, [&] { big.Step(); }, [&] { small.Step(); });
        const double perShip = (r.a / count) / (r.b / 10.0);
        state.counters["us_per_ship"] = r.a * 1e6 / count;
        state.counters["per_ship_vs_10"] = perShip;
        state.counters["p10"] = r.low * 10.0 / count;
        state.counters["p90"] = r.high * 10.0 / count;
        std::printf("%d ships: %.2f us per ship per frame, %.2f x the cost per ship of 10 (p10 %.2f, p90 %.2f)\n", count,
                    r.a * 1e6 / count, perShip, r.low * 10.0 / count, r.high * 10.0 / count);
    }
}
BENCHMARK(BM_GrowthPerShip)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
