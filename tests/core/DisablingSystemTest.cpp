/*
 * Checks what becomes of a ship's rafts when the ship is disabled: each one is either set free as
 * debris or switched off in place, decided by a random draw above 0.5. The tests control those
 * draws through the shared random source, either by replaying its state or by searching for a seed
 * that gives the wanted outcome. They then compare parents, active flags and world positions, and
 * hand a freed raft to a second ship's connect system.
 */
#include "CoreFixture.h"

#include "core/ConnectSystem.h"
#include "core/DisablingSystem.h"
#include "platform/math/Random.h"

#include <gmock/gmock.h>

namespace Velk::Core::Testing {
namespace {

using ::testing::ElementsAre;

class DisablingSystemTest : public CoreFixture {};

TEST_F(DisablingSystemTest, EachRaftFloatsOffAsDebrisOrVanishesByItsOwnDraw)
{
    const Engine::Vector3 shipAt(10.0f, 0.0f, -4.0f);
    const std::vector<Engine::Vector3> offsets = {
        {0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {2, 0, 2}, {0, 0, -2}, {-2, 0, -2}, {4, 0, 0}};
    Ship* ship = MakeShip({TypeOf<DisablingSystem>()}, offsets, shipAt, false);
    Step();

    // The draws the scattering will make, one per raft in list order.
    const Engine::RandomState before = Engine::Random::State();
    // Drawing here uses up the same numbers the ship will need, so the saved state is put back
    // before the ship is disabled. One extra draw in between would shift every prediction after
    // it.
    std::vector<bool> freed;
    for (std::size_t i = 0; i < offsets.size(); ++i) freed.push_back(Engine::Random::value() > 0.5f);
    Engine::Random::SetState(before);
    ASSERT_NE(std::count(freed.begin(), freed.end(), true), 0) << "pick a seed that exercises both outcomes";
    ASSERT_NE(std::count(freed.begin(), freed.end(), false), 0);

    ship->Disable();

    ASSERT_EQ(ship->Rafts.size(), offsets.size()) << "the list never shrinks";
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(i);
        Raft* raft = ship->Rafts[i].get();
        const Engine::Vector3 was = shipAt + offsets[i];
        if (freed[i]) {
            EXPECT_TRUE(raft->gameObject()->activeSelf());
            EXPECT_EQ(raft->transform()->parent(), nullptr);
            EXPECT_FALSE(raft->IsInit());
            EXPECT_FALSE(raft->OnRaftCollide);
            EXPECT_THAT(Listening(raft), ElementsAre(false, false, false, false));
            // The push follows the raft's offset from the ship and has length one whatever the
            // distance. The raft at offset 4 on x starts at world (14, 0, -4) and ends at (15, 0,
            // -4).
            EXPECT_EQ(raft->WorldPosition(), was + offsets[i].normalized()) << "one unit further out";
        } else {
            EXPECT_FALSE(raft->gameObject()->activeSelf());
            EXPECT_EQ(raft->transform()->parent(), ship->transform());
        }
    }
}

TEST_F(DisablingSystemTest, FreedRaftCanBeJoinedByAnotherShip)
{
    Ship* wreck = MakeShip({TypeOf<DisablingSystem>()}, {{0, 0, 0}, {2, 0, 0}}, {}, false);
    Ship* other = MakeShip({TypeOf<ConnectSystem>()}, {{0, 0, 0}}, {20, 0, 0}, false);
    Step();
    // A seed whose first two draws free both rafts.
    std::uint32_t seed = 1;
    // Tries seeds in turn until the first two draws both exceed 0.5. Each attempt reseeds, so a
    // failed first draw that skips the second does no harm.
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        const bool first = Engine::Random::value() > 0.5f;
        if (first && Engine::Random::value() > 0.5f) break;
    }
    // The search has already consumed the draws, so the seed is set again to make the ship receive
    // them from the start.
    Engine::Random::InitState(seed);
    wreck->Disable();
    // The wreck's list still holds the raft after it has floated off, which is how the test finds
    // it.
    Raft* debris = wreck->Rafts[1].get();
    ASSERT_EQ(debris->transform()->parent(), nullptr);

    other->OnRaftConnect(other->Rafts[0].get(), debris);
    EXPECT_EQ(debris->transform()->parent(), other->transform());
    EXPECT_TRUE(debris->IsInit());
    EXPECT_EQ(other->Rafts.size(), 2u);
}

TEST_F(DisablingSystemTest, ARaftThatWouldFloatOffInsideAnotherHullGoesDownWithTheWreck)
{
    // The winner's hull, three rafts by three around the origin; the wreck sank in its middle
    // row, with one raft reaching out into open water.
    std::vector<Engine::Vector3> hull;
    for (float x : {-2.0f, 0.0f, 2.0f})
        for (float z : {-2.0f, 0.0f, 2.0f}) hull.emplace_back(x, 0.0f, z);
    Ship* winner = MakeShip({TypeOf<ConnectSystem>()}, hull);
    // In world space the wreck's rafts lie at x = -1, 1 and 8, all at z = 0.5. The hull's 2 x 2
    // tiles reach from -3 to 3 on both axes, so the second raft, pushed out to x = 2, would still
    // be inside, while the third ends at x = 9, well clear.
    Ship* wreck = MakeShip({TypeOf<DisablingSystem>()}, {{0, 0, 0}, {2, 0, 0}, {9, 0, 0}}, {-1, 0, 0.5f});
    Step();
    // A seed whose three draws free all three rafts.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::value() > 0.5f && Engine::Random::value() > 0.5f && Engine::Random::value() > 0.5f) break;
    }
    Engine::Random::InitState(seed);
    wreck->Disable();

    // Both rafts drew above 0.5 and would have been freed in open water, so only the hull around
    // them can explain the outcome.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const Raft* sunk = wreck->Rafts[static_cast<std::size_t>(i)].get();
        EXPECT_FALSE(sunk->gameObject()->activeSelf()) << "no free raft inside the winner's hull";
        EXPECT_EQ(sunk->transform()->parent(), wreck->transform());
    }
    const Raft* free = wreck->Rafts[2].get();
    EXPECT_TRUE(free->gameObject()->activeSelf());
    EXPECT_EQ(free->transform()->parent(), nullptr);
    EXPECT_EQ(free->WorldPosition(), Engine::Vector3(9, 0, 0.5f)) << "open water: one unit further out";
    EXPECT_EQ(winner->Rafts.size(), hull.size());
}

} // namespace
} // namespace Velk::Core::Testing
