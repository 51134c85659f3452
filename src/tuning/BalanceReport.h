#pragma once

#include "bot/StageRecord.h"
#include "tuning/BalanceStats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Flotsam {

// One seeded play of one level by the bot, as the balance tool collected it.
struct PlayResult {
    int level = 0;
    std::uint32_t seed = 0;
    std::vector<StageRecord> stages;
    // Empty for a play that ran to its end; otherwise what went wrong ("crashed: signal 11",
    // "stuck", "exit status 1", ...), with the play's last log lines.
    std::string failure;
    std::vector<std::string> lastLines;

    bool Failed() const { return !failure.empty(); }
    bool WonLevel() const { return !stages.empty() && stages.back().won && stages.back().stage == 5; }
};

// Rows of the balance report: one per (level, stage) a play reached, and one per level. Built
// from the plays in (level, seed) order whatever order they finished in, so the same seeds give
// the same report byte for byte.
class BalanceReport {
public:
    struct StageRow {
        int level = 0;
        int stage = 0;
        int plays = 0;  // plays that reached this stage
        int wins = 0;
        WilsonInterval interval;
        double medianTime = 0.0;
        double p90Time = 0.0;
        double medianWinTime = 0.0;   // 0 without wins
        double medianLossTime = 0.0;  // 0 without losses
        double medianRafts = 0.0;
        double medianCrew = 0.0;
        double medianMoney = 0.0;
        double meanUpgrades = 0.0;
        double Rate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0.0; }
    };
    struct LevelRow {
        int level = 0;
        int plays = 0;  // plays that finished (failed plays are reported, not counted)
        int wins = 0;
        WilsonInterval interval;
        double medianStageTime = 0.0;
        double Rate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0.0; }
    };

    static BalanceReport Build(std::vector<PlayResult> plays);

    const std::vector<StageRow>& stages() const { return _stages; }
    const std::vector<LevelRow>& levels() const { return _levels; }
    const std::vector<PlayResult>& failures() const { return _failures; }

    // report.csv: a header and one row per (level, stage).
    std::string Csv() const;
    // levels.csv: a header and one row per level.
    std::string LevelsCsv() const;
    // Every failed play by level and seed, with its last log lines.
    std::string FailuresText() const;
    // The one-screen summary printed at the end of a run.
    std::string Summary() const;
    // Whitespace-separated columns for the plot: index, label, rate, low, high, median, p90.
    std::string PlotData() const;
    // A gnuplot script drawing PlotData (at `data`) into `png` and `svg`.
    static std::string PlotScript(const std::string& data, const std::string& png, const std::string& svg);

private:
    std::vector<StageRow> _stages;
    std::vector<LevelRow> _levels;
    std::vector<PlayResult> _failures;
};

} // namespace Flotsam
