#pragma once

#include <vector>

namespace Flotsam {

// The few statistics the balance report needs, written out so the numbers in a report can be
// checked by hand.
struct WilsonInterval {
    double low = 0.0;
    double high = 1.0;
};

class BalanceStats {
public:
    // 95 % two-sided.
    static constexpr double kZ = 1.959963984540054;

    // Wilson score interval of `wins` out of `plays`; the whole of [0, 1] when there are no plays.
    static WilsonInterval Wilson(int wins, int plays, double z = kZ);
    // The q-quantile (0 ... 1) by linear interpolation between order statistics; 0 for no values.
    static double Quantile(std::vector<double> values, double q);
    static double Median(std::vector<double> values) { return Quantile(std::move(values), 0.5); }
    static double Mean(const std::vector<double>& values);
};

} // namespace Flotsam
