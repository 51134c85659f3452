/*
 * Builds made-up play results whose times follow from seed and stage, and checks what the report
 * and the stage log line make of them. Stage makes one record and Play strings records into a run,
 * so a test can work out each expected median by hand. The tests cover counts per stage and level,
 * output that does not depend on input order, failed plays kept apart, and the text form of a
 * record read back.
 */
#include "tuning/BalanceReport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Flotsam {
namespace {

StageRecord Stage(int level, int stage, bool won, float seconds, int crew = 5)
{
    // The fields hang together so that a mixed-up column shows: crew 5 gives 10 rafts, stage 3
    // gives 30 money, and only a won stage has an upgrade.
    StageRecord r;
    r.level = level;
    r.stage = stage;
    r.won = won;
    r.seconds = seconds;
    r.rafts = 2 * crew;
    r.crew = crew;
    r.money = 10 * stage;
    r.upgrades = won ? 1 : 0;
    return r;
}

PlayResult Play(int level, std::uint32_t seed, int stagesWon, bool lostNext)
{
    PlayResult p;
    p.level = level;
    p.seed = seed;
    // The seed and the stage both enter the time, so seed 3 wins stage 3 in 50 + 3 + 3 = 56
    // seconds.
    for (int s = 1; s <= stagesWon; ++s) p.stages.push_back(Stage(level, s, true, 50.0f + static_cast<float>(seed) + static_cast<float>(s)));
    // A loss comes right after the last win, with no crew and so no rafts; with stagesWon 0 the
    // play holds just a lost stage 1.
    if (lostNext) p.stages.push_back(Stage(level, stagesWon + 1, false, 30.0f + static_cast<float>(seed), 0));
    return p;
}

TEST(BalanceReportTest, StageRowsCountThePlaysThatReachedEachStage)
{
    // Level 1: two plays win everything, one loses stage 3.
    const BalanceReport report = BalanceReport::Build({Play(1, 1, 5, false), Play(1, 2, 2, true), Play(1, 3, 5, false)});
    ASSERT_EQ(report.stages().size(), 5u);
    const auto& s3 = report.stages()[2];
    EXPECT_EQ(s3.stage, 3);
    EXPECT_EQ(s3.plays, 3);
    EXPECT_EQ(s3.wins, 2);
    // The one loss at stage 3 is seed 2's, at 30 + 2 seconds; wins must not enter this median.
    EXPECT_DOUBLE_EQ(s3.medianLossTime, 32.0);
    EXPECT_DOUBLE_EQ(s3.medianWinTime, 55.0) << "seeds 1 and 3: 54 and 56";
    EXPECT_EQ(report.stages()[3].plays, 2) << "the lost play never reached stage 4";
    ASSERT_EQ(report.levels().size(), 1u);
    EXPECT_EQ(report.levels()[0].plays, 3);
    EXPECT_EQ(report.levels()[0].wins, 2);
}

TEST(BalanceReportTest, SameResultsInAnyOrderGiveTheSameBytes)
{
    std::vector<PlayResult> plays = {Play(2, 9, 1, true), Play(1, 4, 5, false), Play(2, 3, 5, false), Play(1, 8, 0, true)};
    PlayResult broken;
    broken.level = 1;
    broken.seed = 5;
    broken.failure = "crashed: signal 11";
    broken.lastLines = {"Stage: 2", "Boss is Go!!!"};
    plays.push_back(broken);
    const BalanceReport first = BalanceReport::Build(plays);
    // The levels arrive mixed, so the report has to order its rows itself to match after the
    // reversal.
    std::reverse(plays.begin(), plays.end());
    const BalanceReport second = BalanceReport::Build(plays);
    EXPECT_EQ(first.Csv(), second.Csv());
    EXPECT_EQ(first.LevelsCsv(), second.LevelsCsv());
    EXPECT_EQ(first.Summary(), second.Summary());
    EXPECT_EQ(first.PlotData(), second.PlotData());

    ASSERT_EQ(first.failures().size(), 1u) << "a failed play is reported, not counted";
    // Level 1 comes first although a level 2 play led the input; seeds 4 and 8 count, the broken
    // seed 5 does not.
    EXPECT_EQ(first.levels()[0].plays, 2);
    EXPECT_NE(first.FailuresText().find("level 1 seed 5: crashed: signal 11\n    Stage: 2\n    Boss is Go!!!"), std::string::npos)
        << first.FailuresText();
    EXPECT_EQ(first.Csv().substr(0, first.Csv().find('\n')),
              "level,stage,plays,wins,win_rate,win_rate_low95,win_rate_high95,median_time_s,p90_time_s,median_win_time_s,"
              "median_loss_time_s,median_rafts,median_crew,median_money,mean_upgrades");
}

TEST(BalanceReportTest, StageRecordLinesReadBackExactly)
{
    StageRecord r = Stage(3, 4, true, 63.4f, 9);
    const auto back = StageRecord::Parse("[info] " + r.Line());
    ASSERT_TRUE(back);
    // The text is compared, not the float, as the line may hold fewer digits than 63.4f has.
    EXPECT_EQ(back->Line(), r.Line());
    EXPECT_TRUE(back->won);
    EXPECT_EQ(back->crew, 9);
    for (const char* bad : {"Autoplay stage: level 1 stage 9 win time 1.00 rafts 1 crew 1 money 0 upgrades 0",
                            "Autoplay stage: level 1 stage 1 draw time 1.00 rafts 1 crew 1 money 0 upgrades 0",
                            "Autoplay stage: level 1 stage 1 win time 1.00 rafts 1 crew 1 money 0",
                            "Autoplay stage: level 1 stage 1 win time 1.00 rafts 1 crew 1 money 0 upgrades 0 extra",
                            "Autoplay: 7 rafts"})
        EXPECT_FALSE(StageRecord::Parse(bad)) << bad;
}

} // namespace
} // namespace Flotsam
