// The ship core's two hot paths: joining free rafts one after another (each join closes sides
// against every raft already aboard, so the cost grows with the ship), and one physics step of
// a sea of ships (update pump, velocity law, Box2D, trigger delivery).

#include "core/ConnectSystem.h"
#include "core/MovementSystem.h"
#include "core/Raft.h"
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
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Velk::Core::Raft;
using Velk::Core::RaftSide;
using Velk::Core::Ship;

const Vector3 kSideOffsets[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

// The raft template's layout, built in code: solid tagged root, four trigger sides.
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
    return root;
}

Ship* BuildShip(Engine::Scene& scene, const Vector3& position, const std::vector<Vector3>& rafts)
{
    Engine::GameObject* root = scene.CreateObject("Ship", true);
    root->transform()->SetPosition(position);
    root->AddComponent<Engine::Rigidbody>();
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

// 500 debris joined one by one, filling a 25-wide block row by row: each touches the raft to its
// west (or, at the start of a row, the raft to its south) as a contact report would.
void BM_Join500RaftsOneByOne(benchmark::State& state)
{
    constexpr int kRafts = 500;
    constexpr int kWidth = 25;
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
        if (ship->Rafts.size() != kRafts + 1) state.SkipWithError("not every raft joined");
        world.loop->Step(0.02f); // the re-parented colliders are rebuilt here, outside the timing
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRafts);
}
BENCHMARK(BM_Join500RaftsOneByOne)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
