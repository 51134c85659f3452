/*
 * Checks a ship's count of its live, parented rafts, and the centre and extent drawn from them,
 * against hand-worked figures or a fresh walk over Ship::Rafts. The walk puts each listed raft to
 * ShipCensus::Counts, because the list may also hold dead, unparented, destroyed or repeated
 * entries. The tests change rafts, ship or parent between queries, so an answer kept from before a
 * change shows up as a mismatch. Where the walk supplies the expected position, floats must agree
 * bit for bit, which also fixes the order in which the positions are added.
 */
#include "CoreFixture.h"

#include "core/ConnectSystem.h"
#include "core/ShipCensus.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Velk::Core::Testing {
namespace {

class ShipCensusTest : public CoreFixture {
protected:
    // The rafts stand at world x 10, 12 and 14. The step matters: rafts go live on the first
    // frame, and until then there is nothing to count.
    Ship* MakeLine()
    {
        Ship* ship = MakeShip({}, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {10, 0, 0}, false);
        Step();
        return ship;
    }
};

TEST_F(ShipCensusTest, CountsTheLiveParentedRaftsAndFindsTheirMiddleAndReach)
{
    Ship* ship = MakeLine();
    EXPECT_EQ(ShipCensus::Rafts(*ship), 3);
    EXPECT_TRUE(ShipCensus::Afloat(*ship));
    // Starts at a value no distance can have, so the check below also proves that Centre wrote to
    // it.
    float extent = -1.0f;
    const Engine::Vector3 centre = ShipCensus::Centre(*ship, &extent);
    // (10 + 12 + 14) / 3 = 12, and the end rafts lie 2 from that, which is the extent.
    EXPECT_NEAR(centre.x, 12.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
    EXPECT_NEAR(extent, 2.0f, 1e-4f);
}

// The middle is worked out from each raft's place turned by the ship, kept while the ship only
// moves: it must have the very bits of the rafts' own positions after every kind of change.
TEST_F(ShipCensusTest, TheMiddleHasTheBitsOfTheRaftsOwnPositionsAfterEveryChange)
{
    Ship* ship = MakeLine();
    Engine::Transform* hull = ship->transform();
    hull->SetLocalEulerAngles({0.0f, 37.3f, 0.0f});
    Engine::GameObject* sea = scene->CreateObject("Sea", true);
    sea->transform()->SetLocalEulerAngles({0.0f, -21.0f, 0.0f});
    sea->transform()->SetPosition({0.7f, 0.0f, -3.1f});
    // Comparing bits leaves no tolerance and even tells 0.0 from -0.0, which a float comparison
    // would accept as equal.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // The cases run in this order on one ship and build on each other: the scale stays on once
    // set, and after "a raft left" two rafts count instead of three. The "hair" cases shift a
    // value by about 2e-6 and 1e-6, so a test for change with a wider tolerance would keep an
    // outdated middle and fail here. The last case moves only the parent, so the ship's world
    // place changes while its local one does not.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"start", [] {}},
        {"the ship moved", [&] { hull->SetPosition({3.13f, 0.0f, -7.71f}); }},
        {"moved again", [&] { hull->SetPosition({3.29f, 0.0f, -7.52f}); }},
        {"the ship turned", [&] { hull->SetLocalEulerAngles({0.0f, 101.7f, 0.0f}); }},
        {"the ship scaled", [&] { hull->SetLocalScale({1.2f, 1.0f, 0.8f}); }},
        {"a raft moved on the ship", [&] { ship->Rafts[1]->transform()->SetLocalPosition({2.0f, 0.0f, 2.0f}); }},
        {"a raft moved a hair", [&] { ship->Rafts[1]->transform()->SetLocalPosition({2.0f, 0.0f, 2.000002f}); }},
        {"the ship scaled a hair", [&] { hull->SetLocalScale({1.2f, 1.0f, 0.800001f}); }},
        {"a raft left", [&] { ship->Rafts[0]->transform()->SetParent(nullptr); }},
        {"the ship under a turned parent", [&] { hull->SetParent(sea->transform(), false); }},
        {"the parent moved", [&] { sea->transform()->SetPosition({-5.5f, 0.0f, 4.4f}); }},
    };
    for (const auto& c : cases) {
        c.apply();
        Engine::Vector3 sum;
        int n = 0;
        // Adds in list order, since float sums round differently in another order and the bits
        // would no longer match.
        for (const auto& ref : ship->Rafts)
            if (ShipCensus::Counts(*ship, ref.get())) {
                sum += ref->WorldPosition();
                ++n;
            }
        // n cannot be zero here: just one of the three rafts leaves during the cases.
        const Engine::Vector3 expected = sum / static_cast<float>(n);
        float extent = 0.0f;
        const Engine::Vector3 centre = ShipCensus::Centre(*ship, &extent);
        EXPECT_EQ(bits(centre.x), bits(expected.x)) << c.change;
        EXPECT_EQ(bits(centre.z), bits(expected.z)) << c.change;
        // The extent is the largest distance in world space from the middle to a counted raft, so
        // the ship's scale is part of it.
        float far = 0.0f;
        for (const auto& ref : ship->Rafts)
            if (ShipCensus::Counts(*ship, ref.get())) far = std::max(far, Engine::Vector3::Distance(ref->WorldPosition(), expected));
        EXPECT_EQ(bits(extent), bits(far)) << c.change;
    }
}

TEST_F(ShipCensusTest, ARaftStopsCountingOnceItIsNotLiveNotParentedOrGone)
{
    Ship* ship = MakeLine();
    // Ship::Rafts keeps all three listed throughout.
    ship->Rafts[0]->Disable();
    EXPECT_EQ(ShipCensus::Rafts(*ship), 2);
    ship->Rafts[1]->transform()->SetParent(nullptr, true);
    EXPECT_EQ(ShipCensus::Rafts(*ship), 1);
    // Rafts 0 and 1 no longer count, so the middle is the place of raft 2, at 10 + 4 = 14.
    EXPECT_NEAR(ShipCensus::Centre(*ship).x, 14.0f, 1e-4f) << "only the counted raft";
    Engine::Object::Destroy(ship->Rafts[2]->gameObject());
    // The destroyed raft is swept in this step. Its entry stays in the list, so the census has to
    // cope with a reference whose raft is gone.
    Step();
    ASSERT_EQ(ship->Rafts.size(), 3u);
    EXPECT_EQ(ShipCensus::Rafts(*ship), 0);
    EXPECT_FALSE(ShipCensus::Afloat(*ship)) << "a ship of no rafts";
    float extent = -1.0f;
    // With no raft to average, the centre falls back to the ship's place at x 10 and the extent is
    // set to 0, not left at -1.
    EXPECT_NEAR(ShipCensus::Centre(*ship, &extent).x, 10.0f, 1e-4f) << "the ship's own position";
    EXPECT_EQ(extent, 0.0f);
}

TEST_F(ShipCensusTest, ASinkingShipIsAfloatUntilItIsAQuarterUnitDown)
{
    Ship* ship = MakeLine();
    // The two heights lie on either side of the limit. The count stays at 3 for both, so Afloat
    // must weigh the height as well as the rafts.
    for (const auto& [height, afloat] : {std::pair{-0.2f, true}, std::pair{-0.3f, false}}) {
        ship->transform()->SetPosition({10.0f, height, 0.0f});
        EXPECT_EQ(ShipCensus::Afloat(*ship), afloat) << height;
        EXPECT_EQ(ShipCensus::Rafts(*ship), 3) << "a sinking hull keeps its rafts";
    }
}

// The ship keeps its census by the rafts' reports. Drive joins, rafts leaving, going dead and live
// again, deaths and re-listings in random order and compare, after every step, with a walk over
// the whole list.
TEST_F(ShipCensusTest, TheKeptCensusMatchesAFullRecountAfterEveryStepInRandomOrder)
{
    // Fixed seeds make a failure repeatable: the standard lays down the mt19937 sequence, and pick
    // uses a plain modulo because the results of the library's distributions may differ between
    // implementations.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        Ship* ship = MakeShip({TypeOf<ConnectSystem>()}, {{0, 0, 0}, {2, 0, 0}}, {5, 0, 3}, false);
        Step();
        std::mt19937 rng(seed);
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        // May give null, as destroyed rafts stay listed; hence the check at each use. The modulo
        // needs a list that is not empty, which holds because it starts with two rafts and no case
        // removes an entry.
        auto listed = [&]() -> Raft* { return ship->Rafts[pick(ship->Rafts.size())].get(); };
        std::string last;
        for (int step = 0; step < 300; ++step) {
            // Nine equally likely values, two of which are joins, so new rafts keep arriving to
            // replace those lost.
            switch (rng() % 9) {
            case 0:
            case 1: { // a debris raft joins beside a raft of the ship
                std::vector<Raft*> counted;
                ShipCensus::ForEachRaft(*ship, [&](const Raft& r) { counted.push_back(const_cast<Raft*>(&r)); });
                // Every raft may be dead or gone by now, and pick(0) would divide by zero.
                if (counted.empty()) break;
                ship->OnRaftConnect(counted[pick(counted.size())], MakeRaft({40.0f, 0.0f, 40.0f}, false));
                last = "join";
                break;
            }
            case 2: // a raft drifts off the ship
                if (Raft* r = listed()) r->transform()->SetParent(nullptr, true);
                last = "unparent";
                break;
            case 3: // and back under it, dead or live
                if (Raft* r = listed()) r->transform()->SetParent(ship->transform(), true);
                last = "reparent";
                break;
            case 4:
                if (Raft* r = listed()) rng() % 2 ? r->Disable() : r->Inactivate(rng() % 2 == 0);
                last = "dead";
                break;
            case 5:
                if (Raft* r = listed()) r->Init();
                last = "live";
                break;
            case 6: // destroyed, swept now or at the next step
                // Destroys either the whole object or just its Raft component. The cast gives both
                // arms of the conditional one common type.
                if (Raft* r = listed()) Engine::Object::Destroy(rng() % 2 ? r->gameObject() : static_cast<Engine::Object*>(r));
                if (rng() % 2) Step();
                last = "destroy";
                break;
            case 7: { // listed again, or a raft that never woke listed and destroyed
                if (rng() % 2) {
                    // A raft listed twice passes the walk twice, so the census must also visit it
                    // twice, in the same places, and give it double weight in the middle.
                    if (Raft* r = listed()) ship->Rafts.emplace_back(r);
                    last = "list again";
                } else {
                    Engine::GameObject* asleep = scene->CreateObject("Asleep", true);
                    asleep->transform()->SetParent(ship->transform(), false);
                    ship->Rafts.emplace_back(asleep->AddComponent<Raft>());
                    // The answer is dropped on purpose: asking makes the census look at the list
                    // while the sleeping raft still exists, so its destruction right after must be
                    // noticed too.
                    ShipCensus::Rafts(*ship);
                    Engine::Object::Destroy(asleep);
                    last = "asleep";
                }
                break;
            }
            default:
                Step();
                last = "frame";
            }
            std::vector<const Raft*> walked;
            for (const auto& ref : ship->Rafts)
                if (ShipCensus::Counts(*ship, ref.get())) walked.push_back(ref.get());
            std::vector<const Raft*> kept;
            ShipCensus::ForEachRaft(*ship, [&](const Raft& r) { kept.push_back(&r); });
            // Compares the rafts themselves, in order and with repeats, so two errors that cancel
            // out in the count still show. The assert ends the test at the first mismatch, as
            // later steps would only build on it.
            ASSERT_EQ(kept, walked) << "seed " << seed << ", step " << step << " (" << last << ")";
            ASSERT_EQ(ShipCensus::Rafts(*ship), static_cast<int>(walked.size())) << "seed " << seed << ", step " << step;
            // The middle, from the rafts kept since the census last changed, has the walk's bits.
            if (!walked.empty()) {
                Engine::Vector3 sum;
                for (const Raft* r : walked) sum += r->WorldPosition();
                const Engine::Vector3 expected = sum / static_cast<float>(walked.size());
                const Engine::Vector3 centre = ShipCensus::Centre(*ship);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(centre.x), std::bit_cast<std::uint32_t>(expected.x))
                    << "seed " << seed << ", step " << step << " (" << last << ")";
                ASSERT_EQ(std::bit_cast<std::uint32_t>(centre.z), std::bit_cast<std::uint32_t>(expected.z))
                    << "seed " << seed << ", step " << step << " (" << last << ")";
            }
        }
        // The step sweeps the old ship before the next seed builds its own in the same place.
        Engine::Object::Destroy(ship->gameObject());
        Step();
    }
}

} // namespace
} // namespace Velk::Core::Testing
