/*
 * Turns a batch of play results into win rates and medians per stage and per level, then prints
 * them as CSV, plain text or gnuplot input. Build does all the counting, and the output methods
 * just format its rows. Failed plays are set aside whole and enter no statistic.
 */
#include "tuning/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace Flotsam {

namespace {

// Output beyond 511 characters is cut. The values pass through C varargs, so their types must
// match the pattern and strings go in as c_str().
std::string Format(const char* pattern, auto... values)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

} // namespace

// Takes the plays by value because it sorts them. Ordering by level and seed makes the report
// independent of the order in which the plays finished.
BalanceReport BalanceReport::Build(std::vector<PlayResult> plays)
{
    std::sort(plays.begin(), plays.end(),
              [](const PlayResult& a, const PlayResult& b) { return std::pair(a.level, a.seed) < std::pair(b.level, b.seed); });
    BalanceReport report;
    struct Samples {
        int plays = 0, wins = 0;
        std::vector<double> time, winTime, lossTime, rafts, crew, money, upgrades;
    };
    // The maps keep their keys sorted, so rows come out by level and then stage with no further
    // sort.
    std::map<std::pair<int, int>, Samples> byStage;
    std::map<int, LevelRow> byLevel;
    std::map<int, std::vector<double>> levelTimes;
    for (PlayResult& play : plays) {
        // Leaving before byLevel is touched means a level whose plays all failed gets no row.
        if (play.Failed()) {
            report._failures.push_back(play);
            continue;
        }
        LevelRow& level = byLevel[play.level];
        level.level = play.level;
        ++level.plays;
        if (play.WonLevel()) ++level.wins;
        for (const StageRecord& r : play.stages) {
            Samples& s = byStage[{play.level, r.stage}];
            // Counts records of this stage, not plays of the level. If 7 of 10 plays recorded
            // stage 3 and 5 won it, its rate is out of 7.
            ++s.plays;
            s.wins += r.won ? 1 : 0;
            s.time.push_back(r.seconds);
            (r.won ? s.winTime : s.lossTime).push_back(r.seconds);
            s.rafts.push_back(r.rafts);
            s.crew.push_back(r.crew);
            s.money.push_back(r.money);
            s.upgrades.push_back(r.upgrades);
            // Pools single stage times over all plays of the level. One play with stages of 30 and
            // 50 seconds and another with 40 give a median of 40, not a median of whole-play
            // totals.
            levelTimes[play.level].push_back(r.seconds);
        }
    }
    for (auto& [key, s] : byStage) {
        StageRow row;
        row.level = key.first;
        row.stage = key.second;
        row.plays = s.plays;
        row.wins = s.wins;
        // The Wilson interval stays meaningful for small or one-sided samples: 10 wins in 10 plays
        // give about 0.72 to 1, not a zero-width interval at 1.
        row.interval = BalanceStats::Wilson(s.wins, s.plays);
        row.medianTime = BalanceStats::Median(s.time);
        row.p90Time = BalanceStats::Quantile(s.time, 0.9);
        row.medianWinTime = BalanceStats::Median(s.winTime);
        // For a stage that was never lost this list is empty, as winTime is for one never won.
        row.medianLossTime = BalanceStats::Median(s.lossTime);
        row.medianRafts = BalanceStats::Median(s.rafts);
        row.medianCrew = BalanceStats::Median(s.crew);
        row.medianMoney = BalanceStats::Median(s.money);
        row.meanUpgrades = BalanceStats::Mean(s.upgrades);
        report._stages.push_back(row);
    }
    for (auto& [level, row] : byLevel) {
        row.interval = BalanceStats::Wilson(row.wins, row.plays);
        // Indexing creates an empty list for a level whose plays recorded no stage.
        row.medianStageTime = BalanceStats::Median(levelTimes[level]);
        report._levels.push_back(row);
    }
    return report;
}

std::string BalanceReport::Csv() const
{
    std::string csv = "level,stage,plays,wins,win_rate,win_rate_low95,win_rate_high95,median_time_s,p90_time_s,"
                      "median_win_time_s,median_loss_time_s,median_rafts,median_crew,median_money,mean_upgrades\n";
    // The 15 values must stay in the order of the header above. Rates are written as fractions
    // from 0 to 1, unlike the percentages in Summary.
    for (const StageRow& r : _stages)
        csv += Format("%d,%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%.2f,%.2f,%.2f,%.1f,%.1f,%.1f,%.2f\n", r.level, r.stage, r.plays, r.wins,
                      r.Rate(), r.interval.low, r.interval.high, r.medianTime, r.p90Time, r.medianWinTime, r.medianLossTime,
                      r.medianRafts, r.medianCrew, r.medianMoney, r.meanUpgrades);
    return csv;
}

std::string BalanceReport::LevelsCsv() const
{
    std::string csv = "level,plays,wins,win_rate,win_rate_low95,win_rate_high95,median_stage_time_s\n";
    for (const LevelRow& r : _levels)
        csv += Format("%d,%d,%d,%.4f,%.4f,%.4f,%.2f\n", r.level, r.plays, r.wins, r.Rate(), r.interval.low, r.interval.high,
                      r.medianStageTime);
    return csv;
}

std::string BalanceReport::FailuresText() const
{
    std::string text;
    for (const PlayResult& p : _failures) {
        text += Format("level %d seed %u: %s\n", p.level, p.seed, p.failure.c_str());
        // Log lines are appended directly, so Format's length limit does not cut them.
        for (const std::string& line : p.lastLines) text += "    " + line + "\n";
    }
    return text;
}

std::string BalanceReport::Summary() const
{
    std::string text = "level  plays  won   win rate (95 %)        median stage\n";
    for (const LevelRow& r : _levels)
        text += Format("%5d  %5d  %4d  %5.1f %% [%5.1f, %5.1f]   %6.1f s\n", r.level, r.plays, r.wins, 100.0 * r.Rate(),
                       100.0 * r.interval.low, 100.0 * r.interval.high, r.medianStageTime);
    text += "stage  plays  win rate  median time (won / lost)\n";
    // Stages are labelled by level and stage, so stage 3 of level 2 reads L2S3.
    for (const StageRow& r : _stages)
        text += Format(" L%dS%d  %5d  %5.1f %%   %6.1f s (%6.1f / %6.1f)\n", r.level, r.stage, r.plays, 100.0 * r.Rate(), r.medianTime,
                       r.medianWinTime, r.medianLossTime);
    if (!_failures.empty()) text += Format("%zu play(s) failed; see failures.txt\n", _failures.size());
    return text;
}

// PlotScript picks columns by number: 1 index, 2 label, 3 to 5 the rate and its bounds, 6 median,
// 7 90th percentile. A change of order here must be made there too. Labels hold no blanks, since
// gnuplot splits columns at whitespace.
std::string BalanceReport::PlotData() const
{
    std::string data = "# index label win_rate low95 high95 median_time_s p90_time_s\n";
    int index = 0;
    // The index is raised before use, so the first stage sits at x = 1 and fits the axis that
    // starts at 0.5.
    for (const StageRow& r : _stages)
        data += Format("%d L%dS%d %.4f %.4f %.4f %.2f %.2f\n", ++index, r.level, r.stage, r.Rate(), r.interval.low, r.interval.high,
                       r.medianTime, r.p90Time);
    return data;
}

// Builds one script that draws the same charts twice, to PNG and then to SVG. Paths go into
// double-quoted gnuplot strings as given, where a backslash starts an escape.
std::string BalanceReport::PlotScript(const std::string& data, const std::string& png, const std::string& svg)
{
    // The gp delimiter is needed because the text contains a bracket followed by a quote, as in
    // the stage time label, which would end a plain raw string.
    std::string body = R"gp(set datafile commentschars "#"
set grid ytics
set xtics rotate by -60 font ",8"
set key bottom left box opaque
set multiplot layout 2,1 title "Flotsam Fleet balance: the bot's plays per stage"
set ylabel "win rate"
set yrange [0:1.05]
# Half a stage of room at both ends, so that the first and last bars are drawn whole.
set xrange [0.5:*]
set offsets 0, 0.5, 0, 0
plot DATA using 1:3:4:5:xticlabels(2) with yerrorbars pointtype 7 title "win rate, 95 % Wilson interval"
set ylabel "stage time (s)"
set yrange [0:*]
set offsets 0, 0.5, graph 0.05, 0
plot DATA using 1:6:xticlabels(2) with linespoints pointtype 7 title "median", \
     DATA using 1:7 with linespoints pointtype 6 title "90th percentile"
unset multiplot
)gp";
    std::string script = "DATA = \"" + data + "\"\n";
    // Not every gnuplot build has pngcairo, so the script asks at run time and falls back to png.
    // The terminal is set before the output file, as gnuplot expects.
    script += "if (strstrt(GPVAL_TERMINALS, \"pngcairo\") > 0) { set terminal pngcairo size 1400,900 } else { set terminal png size 1400,900 }\n";
    script += "set output \"" + png + "\"\n" + body;
    // The body sets its own ranges, labels and offsets before each plot, so the second run does
    // not inherit the first one's last settings.
    script += "set terminal svg size 1400,900\nset output \"" + svg + "\"\n" + body;
    // An empty set output closes the SVG, so the file is complete.
    script += "set output\n";
    return script;
}

} // namespace Flotsam
