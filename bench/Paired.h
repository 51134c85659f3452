#pragma once

// Two pieces of work measured alternately in one process on this thread's CPU clock: each round
// runs both, in turns that swap every round, so whatever else loads the machine falls on both
// alike. The ratio is the median of the per-round ratios, with the 10th and 90th percentiles as
// its spread.

#include "platform/core/Debug.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace Bench {

inline double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct PairedResult {
    double a = 0.0;     // median seconds of one run of a
    double b = 0.0;     // median seconds of one run of b
    double ratio = 0.0; // median of a / b over the rounds
    double low = 0.0;   // 10th percentile of a / b
    double high = 0.0;  // 90th percentile of a / b
};

namespace detail {
inline double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
} // namespace detail

// `rounds` rounds of `repeat` runs of a and of b each.
template <class A, class B>
PairedResult Paired(int rounds, int repeat, A&& a, B&& b)
{
    std::vector<double> ta, tb, ratios;
    auto time = [repeat](auto& fn) {
        const double t0 = ThreadSeconds();
        for (int i = 0; i < repeat; ++i) fn();
        return (ThreadSeconds() - t0) / repeat;
    };
    for (int r = 0; r < rounds; ++r) {
        double x, y;
        if (r % 2 == 0) {
            x = time(a);
            y = time(b);
        } else {
            y = time(b);
            x = time(a);
        }
        ta.push_back(x);
        tb.push_back(y);
        if (y > 0.0) ratios.push_back(x / y);
    }
    return {detail::Quantile(ta, 0.5), detail::Quantile(tb, 0.5), detail::Quantile(ratios, 0.5),
            detail::Quantile(ratios, 0.1), detail::Quantile(ratios, 0.9)};
}

// The result as counters of a benchmark that ran it once: times in microseconds.
inline void Report(benchmark::State& state, const PairedResult& p, const std::string& a, const std::string& b)
{
    state.counters[a + "_us"] = p.a * 1e6;
    state.counters[b + "_us"] = p.b * 1e6;
    state.counters["ratio"] = p.ratio;
    state.counters["ratio_p10"] = p.low;
    state.counters["ratio_p90"] = p.high;
}

// A benchmark program's main with the engine's log lines silenced.
inline int QuietMain(int argc, char** argv)
{
    Engine::Debug::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
