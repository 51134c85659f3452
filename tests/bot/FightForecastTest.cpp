#include "bot/FightForecast.h"

#include <gtest/gtest.h>

namespace Flotsam {
namespace {

FightSide Crew(int n, float mod = 1.0f, float healtyMod = 1.0f)
{
    return {5.0f * static_cast<float>(n) * healtyMod, 5.0f * static_cast<float>(n) * mod, n, healtyMod};
}

TEST(FightForecastTest, HealthAndCrewDecideAsTheRulesDo)
{
    struct Case {
        FightSide player, enemy;
        bool win;
        int crewLeftAtLeast, crewLeftAtMost;
    };
    // The player, stronger in damage, pays its own damage: it loses about the enemy's health, so
    // beating 3 crew costs about 3 of its own.
    for (const Case& c : {Case{Crew(8), Crew(3), true, 5, 6}, Case{Crew(3), Crew(8), false, 0, 0}, Case{Crew(4), Crew(4), false, 0, 0},
                          // Health upgrades make every unit worth more health: fewer losses.
                          Case{Crew(8, 1.0f, 1.5f), Crew(3), true, 5, 6},
                          // A boss with strengthened damage costs more than its crew.
                          Case{Crew(8), Crew(3, 1.4f, 1.4f), true, 2, 4}}) {
        const FightOutcome o = FightForecast::Predict(c.player, c.enemy);
        EXPECT_EQ(o.win, c.win) << c.player.crew << " vs " << c.enemy.crew;
        EXPECT_GE(o.crewLeft, c.crewLeftAtLeast) << c.player.crew << " vs " << c.enemy.crew;
        EXPECT_LE(o.crewLeft, c.crewLeftAtMost) << c.player.crew << " vs " << c.enemy.crew;
        if (!o.win) {
            EXPECT_EQ(o.healtyLeft, 0.0f);
        }
        EXPECT_GT(o.seconds, 0.0f);
    }
}

TEST(FightForecastTest, TwoEnemiesAtOnceCostMoreThanEitherAlone)
{
    const FightOutcome one = FightForecast::Predict(Crew(10), Crew(3));
    const FightOutcome two = FightForecast::Predict(Crew(10), std::vector<FightSide>{Crew(3), Crew(3)});
    ASSERT_TRUE(one.win);
    EXPECT_LT(two.crewLeft, one.crewLeft);
    EXPECT_FALSE(FightForecast::Predict(Crew(6), std::vector<FightSide>{Crew(3), Crew(3), Crew(3)}).win);
}

TEST(FightForecastTest, NoEnemyStandingIsAWinWithNothingLost)
{
    const FightOutcome o = FightForecast::Predict(Crew(4), FightSide{});
    EXPECT_TRUE(o.win);
    EXPECT_EQ(o.crewLeft, 4);
    EXPECT_FALSE(FightForecast::Predict(FightSide{}, Crew(1)).win) << "a ship without crew cannot fight";
}

} // namespace
} // namespace Flotsam
