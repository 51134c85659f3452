/*
 * Checks that explosions appear on a fighting ship's rafts only after a start delay, at bounded
 * random gaps, and stop with its last battle. The fixture installs a probe for the explosion
 * template, then builds ship A with two possible enemies. The tests start and end battles through
 * A's battle system, advance game time, and read the recorded booms, so an empty list means
 * nothing has exploded yet.
 */
#include "BattleFixture.h"

#include "battle/BattleExplosions.h"
#include "platform/content/ComponentRegistry.h"

#include "support/ExplosionProbe.h"

#include <gmock/gmock.h>

namespace Velk::Battle::Testing {
namespace {

using Boom = Engine::Testing::ExplosionProbe::Boom;
std::vector<Boom>& booms = Engine::Testing::ExplosionProbe::booms;

class BattleExplosionsTest : public BattleFixture {
protected:
    BattleExplosionsTest()
    {
        Engine::Testing::ExplosionProbe::Install(BattleExplosions::kExplosionPath);
        ship = MakeNamedShip("A",
                             {TypeOf<Units::UnitSystem>(), TypeOf<FixedStats>(), TypeOf<CommanderLog>(),
                              TypeOf<BattleSystem>(), TypeOf<BattleExplosions>(), TypeOf<DeathCount>(),
                              TypeOf<Detector>()},
                             {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {10, 0, 10});
        b = MakeProbeShip("B", false, {30, 0, 0});
        c = MakeProbeShip("C", false, {-30, 0, 0});
        explosions = ship->GetSystem<BattleExplosions>();
        Step();
    }

    Core::Ship* ship = nullptr;
    Core::Ship* b = nullptr;
    Core::Ship* c = nullptr;
    BattleExplosions* explosions = nullptr;
};

TEST_F(BattleExplosionsTest, ExplosionsRunFromTheDelayUntilTheLastBattleEnds)
{
    const float start = Engine::Time::time();
    BattleOf(ship)->StartBattle(BattleOf(b));
    BattleOf(ship)->StartBattle(BattleOf(c));
    RunSeconds(1.25f);
    EXPECT_TRUE(booms.empty()) << "nothing during the first 1.3 s";
    RunSeconds(10.0f);
    ASSERT_GE(booms.size(), 6u);
    EXPECT_GE(booms.front().time - start, BattleExplosions::kStartDelay);
    for (std::size_t i = 1; i < booms.size(); ++i) {
        const float gap = booms[i].time - booms[i - 1].time;
        // The lower bound allows only for float rounding, while the upper one allows a whole frame
        // at 60 steps a second, because a wait that runs out between two frames is noticed at the
        // later one.
        EXPECT_GE(gap, BattleExplosions::kMinGap - 1e-4f) << i;
        EXPECT_LE(gap, BattleExplosions::kMaxGap + 1.0f / 60.0f) << i;
    }
    for (const Boom& boom : booms) {
        // Booms are compared with where the rafts are now, not where they were at the time. That
        // works because this ship has no movement system and stays put.
        const Engine::Vector3 raftTop = boom.position - Engine::Vector3::up();
        bool onRaft = false;
        for (const auto& raft : ship->Rafts) onRaft = onRaft || raft->WorldPosition() == raftTop;
        EXPECT_TRUE(onRaft) << boom.position;
    }

    BattleOf(ship)->EndBattle(BattleOf(b));
    EXPECT_TRUE(explosions->IsRunning()) << "one battle is still on";
    const std::size_t before = booms.size();
    RunSeconds(4.0f);
    EXPECT_GT(booms.size(), before);

    BattleOf(ship)->EndBattle(BattleOf(c));
    EXPECT_FALSE(explosions->IsRunning());
    const std::size_t atEnd = booms.size();
    RunSeconds(4.0f);
    EXPECT_EQ(booms.size(), atEnd);
}

TEST_F(BattleExplosionsTest, ASecondStartWhileRunningAddsNoRoutineAndAShortBattleShowsNothing)
{
    BattleOf(ship)->StartBattle(BattleOf(b));
    RunSeconds(0.5f);
    BattleOf(ship)->StartBattle(BattleOf(c));
    RunSeconds(0.5f);
    // Both battles are over at 1.0 s, before the start delay has passed, so even the first routine
    // must end without a boom.
    BattleOf(ship)->EndBattle(BattleOf(b));
    BattleOf(ship)->EndBattle(BattleOf(c));
    // Had the second start begun a routine of its own, it would still be exploding.
    RunSeconds(5.0f);
    EXPECT_TRUE(booms.empty());
}

} // namespace
} // namespace Velk::Battle::Testing
