#include "CoreFixture.h"

#include "core/ConnectSystem.h"
#include "core/RaftLattice.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Velk::Core::Testing {
namespace {

constexpr float kReach = ConnectSystem::kNeighbourSqrDistance;

// What a walk over the whole list picks: the lattice must give exactly this, in this order.
std::vector<std::size_t> Walk(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Vector3& local,
                              const Raft* except)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < rafts.size(); ++i) {
        const Raft* raft = rafts[i].get();
        if (raft == nullptr || raft == except) continue;
        if ((raft->Position() - local).sqrMagnitude() >= kReach) continue;
        out.push_back(i);
    }
    return out;
}

class RaftLatticeTest : public CoreFixture {
protected:
    Engine::GameObject* Holder(const char* name, const Engine::Vector3& at)
    {
        Engine::GameObject* go = scene->CreateObject(name, true);
        go->transform()->SetPosition(at);
        scene->FinishBuilding(go);
        return go;
    }
};

// Seeded random plays: rafts join the ship on and off the lattice, strays float free or sit on a
// second ship, listed rafts leave, come back (listed twice) and are destroyed, and every query
// (on the lattice, between its points, far off it, not a number) matches the full walk.
TEST_F(RaftLatticeTest, AnswersExactlyWhatAWalkOverTheListGivesInListOrder)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const auto cell = [&] { return 2.0f * static_cast<float>(pick(13) - 6); };
        const auto jitter = [&] { return 0.25f * static_cast<float>(pick(9) - 4); };

        Engine::GameObject* ship = Holder("Ship", {5.0f, 0.0f, -3.0f});
        Engine::GameObject* other = Holder("Other", {-40.0f, 0.0f, 7.0f});
        std::vector<Engine::Ref<Raft>> rafts;
        RaftLattice lattice;

        for (int step = 0; step < 160; ++step) {
            const int op = pick(10);
            if (op <= 3 || rafts.empty()) {
                Raft* raft = MakeRaft(Engine::Vector3::zero(), false);
                const bool onShip = pick(4) != 0;
                if (onShip) raft->transform()->SetParent(ship->transform());
                const bool onLattice = pick(3) != 0;
                raft->transform()->SetLocalPosition(
                    {cell() + (onLattice ? 0.0f : jitter()), 0.0f, cell() + (onLattice ? 0.0f : jitter())});
                rafts.emplace_back(raft);
            } else if (op == 4) {
                // A listed raft leaves: scattered on the water or taken by another ship.
                Raft* raft = rafts[static_cast<std::size_t>(pick(static_cast<int>(rafts.size())))].get();
                if (raft == nullptr) continue;
                raft->transform()->SetParent(pick(2) == 0 ? nullptr : other->transform());
                raft->transform()->SetLocalPosition({cell() + jitter(), 0.0f, cell() + jitter()});
            } else if (op == 5) {
                // A raft that left comes back and is listed again; one still on the ship moves as
                // a join moves it, and the join says so.
                Raft* raft = rafts[static_cast<std::size_t>(pick(static_cast<int>(rafts.size())))].get();
                if (raft == nullptr) continue;
                if (raft->transform()->parent() == ship->transform()) lattice.Invalidate();
                raft->transform()->SetParent(ship->transform());
                raft->transform()->SetLocalPosition({cell(), 0.0f, cell()});
                rafts.emplace_back(raft);
            } else if (op == 6) {
                Raft* raft = rafts[static_cast<std::size_t>(pick(static_cast<int>(rafts.size())))].get();
                if (raft != nullptr) Engine::Object::Destroy(raft->gameObject());
                Step();
            } else if (op == 7) {
                // A free raft drifts: it is not on the ship, so it is measured on every query.
                for (const auto& ref : rafts)
                    if (Raft* raft = ref.get(); raft != nullptr && raft->transform()->parent() != ship->transform())
                        raft->transform()->SetLocalPosition(raft->Position() + Engine::Vector3(jitter(), 0.0f, jitter()));
            }
            Engine::Vector3 at{cell() + jitter(), 0.0f, cell() + jitter()};
            if (pick(20) == 0) at = {3.0e5f, 0.0f, 0.0f};
            if (pick(40) == 0) at = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
            const Raft* except = pick(2) == 0 ? rafts.back().get() : nullptr;
            ASSERT_EQ(lattice.Near(rafts, ship->transform(), at, kReach, except), Walk(rafts, at, except)) << "step " << step;
        }
    }
}

// The ship's joins go through the lattice: a block grown raft by raft closes exactly the sides
// rafts share, interior and edge alike, and leaves the outer ring open.
TEST_F(RaftLatticeTest, JoinsIntoABlockCloseEverySharedSideAndNoOther)
{
    Ship* ship = MakeShip({TypeOf<ConnectSystem>()}, {Engine::Vector3::zero()}, {3.0f, 0.0f, -1.0f}, false);
    Step();
    constexpr int kWidth = 6;
    std::vector<Raft*> placed = {ship->Rafts[0].get()};
    for (int i = 1; i < kWidth * kWidth; ++i) {
        const int x = i % kWidth;
        const int z = i / kWidth;
        Raft* debris = MakeRaft(Engine::Vector3(3.0f + 2.0f * static_cast<float>(x) + 0.3f, 0.0f,
                                                -1.0f + 2.0f * static_cast<float>(z) - 0.2f),
                                false);
        Raft* anchor = x == 0 ? placed[static_cast<std::size_t>(i - kWidth)] : placed.back();
        ship->OnRaftConnect(anchor, debris);
        placed.push_back(debris);
    }
    for (int i = 0; i < kWidth * kWidth; ++i) {
        const int x = i % kWidth;
        const int z = i / kWidth;
        const bool shared[4] = {x < kWidth - 1, z < kWidth - 1, x > 0, z > 0};
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(Side(placed[static_cast<std::size_t>(i)], s)->gameObject()->activeSelf(), !shared[s])
                << "raft " << x << "," << z << " side " << s;
    }
}

} // namespace
} // namespace Velk::Core::Testing
