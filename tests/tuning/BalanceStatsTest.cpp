/*
 * Checks the statistics helpers against known results: the Wilson interval for a win rate, then
 * median, quantile and mean, including the input with no data.
 */
#include "tuning/BalanceStats.h"

#include <gtest/gtest.h>

namespace Flotsam {
namespace {

TEST(BalanceStatsTest, WilsonIntervalMatchesPublishedValues)
{
    struct Case {
        int wins, plays;
        double low, high;
    };
    // 95 % Wilson score intervals, to four places.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
                          Case{80, 100, 0.7112, 0.8666}}) {
        const WilsonInterval w = BalanceStats::Wilson(c.wins, c.plays);
        // Half a unit of the fourth decimal place, the most that rounding can have moved the
        // table's values.
        EXPECT_NEAR(w.low, c.low, 5e-5) << c.wins << "/" << c.plays;
        EXPECT_NEAR(w.high, c.high, 5e-5) << c.wins << "/" << c.plays;
    }
    const WilsonInterval none = BalanceStats::Wilson(0, 0);
    // Without plays there is no rate to divide out, so the interval must span everything from 0 to
    // 1.
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 1.0) << "no plays say nothing";
}

TEST(BalanceStatsTest, QuantilesInterpolateBetweenSortedValues)
{
    EXPECT_DOUBLE_EQ(BalanceStats::Median({3.0, 1.0, 2.0}), 2.0);
    EXPECT_DOUBLE_EQ(BalanceStats::Median({4.0, 1.0, 2.0, 3.0}), 2.5);
    // With eleven values the 0.9 quantile sits at index 0.9 * 10 = 9, which is exactly 100.
    EXPECT_DOUBLE_EQ(BalanceStats::Quantile({10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0, 110.0}, 0.9), 100.0);
    EXPECT_DOUBLE_EQ(BalanceStats::Quantile({5.0}, 0.9), 5.0);
    // An empty list gives 0 rather than an error.
    EXPECT_DOUBLE_EQ(BalanceStats::Median({}), 0.0);
    EXPECT_DOUBLE_EQ(BalanceStats::Mean({1.0, 2.0, 6.0}), 3.0);
}

} // namespace
} // namespace Flotsam
