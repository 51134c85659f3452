/*
 * Computes win-rate intervals, quantiles and means as stateless functions that give a fixed answer
 * for empty input instead of dividing by zero.
 */
#include "tuning/BalanceStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Flotsam {

WilsonInterval BalanceStats::Wilson(int wins, int plays, double z)
{
    if (plays <= 0) return {};
    const double n = plays;
    const double p = static_cast<double>(wins) / n;
    const double z2 = z * z;
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = z / denominator * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    // With no wins, centre and half are equal on paper, so the clamp only removes rounding that
    // would push a bound outside [0, 1].
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double BalanceStats::Quantile(std::vector<double> values, double q)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1 `below` is already the last index, so `above` must stop there too. For 10, 20, 30,
    // 40 and q = 0.5, `at` is 1.5 and the result 25.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

double BalanceStats::Mean(const std::vector<double>& values)
{
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

} // namespace Flotsam
