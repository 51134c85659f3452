/*
 * Plays each chosen level with each seed in a forked child process, then turns the outcomes into a
 * report and a plot. RunBalance checks the options, queues the tasks and keeps up to the allowed
 * number of children running. For each task Prepare sets up the directory, PlayInChild runs the
 * game there, and Collect judges the ended play. Parent and child exchange results only through
 * that directory and the exit status, so Prepare must come before the fork and Collect before the
 * directory is removed.
 */
#include "app/BalanceRunner.h"

#include "app/GameApp.h"
#include "bot/StageRecord.h"
#include "platform/services/SqliteSettingsStore.h"
#include "progress/StoredKeys.h"
#include "tuning/BalanceReport.h"
#include "tuning/NumberList.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

extern char** environ;

namespace Flotsam {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A play that has not ended after this much wall-clock time is stuck inside a frame.
constexpr auto kWallTimeout = std::chrono::seconds(600);
// How many closing log lines a failed play keeps for the report.
constexpr int kLastLines = 12;
// Must differ from GameApp::kStalledStatus, which Collect tests first, and from 0, or a thrown
// exception would be reported as something else.
constexpr int kThrewStatus = 4;

struct Task {
    int level = 0;
    std::uint32_t seed = 0;
    // The play's data directory, where the child writes and the parent later reads; no two tasks
    // may share one.
    fs::path dir;
};

struct Running {
    pid_t pid = -1;
    Task task;
    // When the parent forked the child; the wall-clock limit is measured from here.
    Clock::time_point started;
};

void Fail(const std::string& message) { std::cerr << "flotsam balance: " << message << "\n"; }

// The play itself, in the forked child: never returns.
[[noreturn]] void PlayInChild(const AppOptions& base, const Task& task)
{
    // Each child writes to its own file, so parallel plays do not garble the progress bar and
    // Collect can find the exception text. If the file cannot be opened, the child keeps the
    // parent's streams.
    const std::string out = (task.dir / "stdout.txt").string();
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    // Starts from the defaults, so an option given to the balance run reaches the plays only if it
    // is copied here.
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.seed = task.seed;
    o.dataDir = task.dir.string();
    o.contentDir = base.contentDir;
    o.offline = base.offline;
    o.ads = base.ads;
    o.frameDt = base.frameDt;
    int status = 1;
    try {
        status = GameApp(o).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "play threw: %s\n", e.what());
        status = kThrewStatus;
    } catch (...) {
        std::fprintf(stderr, "play threw something that is not an exception\n");
        status = kThrewStatus;
    }
    // _exit skips the exit handlers and static destructors copied from the parent, but it also
    // skips flushing, so buffered output has to be written out first.
    std::fflush(nullptr);
    ::_exit(status);
}

bool Prepare(const Task& task, std::string& error)
{
    std::error_code ec;
    // A leftover log.txt from an earlier run would otherwise be read as part of this play.
    fs::remove_all(task.dir, ec);
    fs::create_directories(task.dir, ec);
    if (ec) {
        error = "cannot create " + task.dir.string() + ": " + ec.message();
        return false;
    }
    // A new store holds nothing but the level written below: to play level 3 it stores 2. The
    // handle is local, so it is gone before RunBalance forks.
    auto store = Engine::SqliteSettingsStore::Open(task.dir, error);
    if (!store) return false;
    // Levels completed so far: the level flow plays the next one.
    if (!store->SetInt(Velk::UI::StoredKeys::Level, task.level - 1)) {
        error = "cannot store the level to play in " + task.dir.string();
        return false;
    }
    return true;
}

// A file that cannot be opened gives an empty list, so a play that died before logging simply has
// no lines.
std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Turns an ended play into a result: its stage records come from the log, its failure text from
// the way the process ended. waitStatus must be the value waitpid filled in for this child.
PlayResult Collect(const Task& task, int waitStatus, bool timedOut)
{
    PlayResult play;
    play.level = task.level;
    play.seed = task.seed;
    std::vector<std::string> lines = ReadLines(task.dir / "log.txt");
    // Only the lines PlayInChild prints after an exception are taken, so this prefix must match
    // its texts. Added last, they are sure to be within the tail kept for a failed play.
    for (const std::string& extra : ReadLines(task.dir / "stdout.txt"))
        if (extra.rfind("play threw", 0) == 0) lines.push_back(extra);
    for (const std::string& line : lines)
        if (auto record = StageRecord::Parse(line)) play.stages.push_back(*record);

    // The order matters. A timed-out child was killed by the parent and would otherwise count as a
    // crash by signal. Exit status 0 is not enough either: the last record must be a loss or a win
    // on stage 5, so a play whose last record is a win on stage 3 has failed.
    if (timedOut) play.failure = "hung: no end after " + std::to_string(kWallTimeout.count()) + " s of wall-clock time";
    else if (WIFSIGNALED(waitStatus)) play.failure = "crashed: signal " + std::to_string(WTERMSIG(waitStatus));
    else if (!WIFEXITED(waitStatus)) play.failure = "ended in an unknown way";
    else if (const int status = WEXITSTATUS(waitStatus); status == GameApp::kStalledStatus)
        play.failure = "stuck: no progress for " + std::to_string(static_cast<int>(GameApp::kStallSeconds)) + " s of play";
    else if (status == kThrewStatus) play.failure = "threw an exception";
    else if (status != 0) play.failure = "exit status " + std::to_string(status);
    else if (play.stages.empty() || (play.stages.back().won && play.stages.back().stage < 5))
        play.failure = "ended before its level did";
    if (play.Failed()) {
        // With 40 lines the tail starts at index 28; with 12 or fewer everything is kept.
        const std::size_t from = lines.size() > kLastLines ? lines.size() - kLastLines : 0;
        play.lastLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
    }
    return play;
}

void ShowProgress(std::size_t done, std::size_t total, int failed, Clock::time_point start)
{
    constexpr int kWidth = 40;
    // 50 of 200 plays fill 10 of the 40 cells; a total of 0 draws a full bar instead of dividing
    // by zero.
    const int filled = total > 0 ? static_cast<int>(kWidth * done / total) : kWidth;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    // The carriage return redraws the bar on the same line; only the finished bar gets a newline.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu plays, %d failed, %llds", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total, failed,
                 static_cast<long long>(seconds));
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

bool WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool DrawPlot(const fs::path& outDir, const BalanceReport& report)
{
    if (!WriteFile(outDir / "plot.dat", report.PlotData())) return false;
    const std::string script = BalanceReport::PlotScript("plot.dat", "report.png", "report.svg");
    if (!WriteFile(outDir / "plot.gp", script)) return false;
    // gnuplot runs in the output folder so the script names no absolute paths.
    posix_spawn_file_actions_t actions;
    // The directory change applies to the spawned process alone, so the parent's own relative
    // paths, outDir among them, keep working.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, outDir.c_str());
    // argv takes pointers to writable characters, hence arrays rather than string literals.
    char gnuplot[] = "gnuplot";
    char file[] = "plot.gp";
    char* argv[] = {gnuplot, file, nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so non-zero means gnuplot was not started and
    // there is no child to wait for.
    const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        Fail("cannot run gnuplot (install gnuplot-nox; scripts/setup does): report.png and report.svg not drawn");
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("gnuplot failed on " + (outDir / "plot.gp").string());
        return false;
    }
    return true;
}

} // namespace

int RunBalance(const AppOptions& options)
{
    const BalanceOptions& b = options.balance;
    std::string error;
    const auto levels = ParseNumberList(b.levels, 1, 5, error);
    if (!levels) {
        Fail("--levels: " + error);
        return 2;
    }
    std::vector<std::uint32_t> seeds;
    if (b.seedsGiven) {
        auto parsed = ParseNumberList(b.seeds, 0, UINT32_MAX, error);
        if (!parsed) {
            Fail("--seeds: " + error);
            return 2;
        }
        // The two are compared only when both were typed; otherwise the default of 200 plays would
        // refuse a shorter seed list.
        if (b.playsGiven && static_cast<int>(parsed->size()) != b.plays) {
            Fail("--plays " + std::to_string(b.plays) + " does not match the " + std::to_string(parsed->size()) + " seeds of --seeds");
            return 2;
        }
        seeds = *parsed;
    } else {
        for (int i = 1; i <= b.plays; ++i) seeds.push_back(static_cast<std::uint32_t>(i));
    }
    // hardware_concurrency may return 0 when the count is unknown. At least one worker is needed,
    // or the loop below would never start a play and never end.
    const int jobs = b.jobs > 0 ? b.jobs : std::max(1u, std::thread::hardware_concurrency());

    const fs::path outDir = b.out;
    const fs::path playsDir = outDir / "plays";
    std::error_code ec;
    fs::create_directories(playsDir, ec);
    if (ec) {
        Fail("cannot create " + playsDir.string() + ": " + ec.message());
        return 2;
    }

    // All seeds of one level are queued before the next level. Level 2 with seed 7 gets the folder
    // "L2-seed7".
    std::deque<Task> pending;
    for (std::uint32_t level : *levels)
        for (std::uint32_t seed : seeds)
            pending.push_back({static_cast<int>(level), seed, playsDir / ("L" + std::to_string(level) + "-seed" + std::to_string(seed))});
    const std::size_t total = pending.size();
    std::fprintf(stderr, "flotsam balance: %zu plays (%zu levels x %zu seeds) on %d workers\n", total, levels->size(), seeds.size(),
                 jobs);

    std::vector<PlayResult> results;
    std::vector<Running> running;
    int failed = 0;
    const auto start = Clock::now();
    ShowProgress(0, total, 0, start);
    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && static_cast<int>(running.size()) < jobs) {
            Task task = pending.front();
            pending.pop_front();
            if (!Prepare(task, error)) {
                Fail(error);
                return 2;
            }
            // The child inherits a copy of unflushed output and would write it a second time when
            // it flushes.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                Fail("cannot start a play: fork failed");
                return 2;
            }
            // PlayInChild never returns, so only the parent goes on to record the child.
            if (pid == 0) PlayInChild(options, task);
            running.push_back({pid, task, Clock::now()});
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            bool timedOut = false;
            // WNOHANG returns 0 while the child still runs, so one slow play does not hold up the
            // others.
            pid_t done = ::waitpid(it->pid, &status, WNOHANG);
            // After the kill a blocking wait collects the child, which leaves no zombie and lets
            // it pass through the same path as a normal end.
            if (done == 0 && Clock::now() - it->started > kWallTimeout) {
                ::kill(it->pid, SIGKILL);
                ::waitpid(it->pid, &status, 0);
                timedOut = true;
                done = it->pid;
            }
            if (done != it->pid) {
                ++it;
                continue;
            }
            PlayResult play = Collect(it->task, status, timedOut);
            // Failed plays keep their folder for inspection; the others are deleted as they finish
            // to save space.
            if (play.Failed()) ++failed;
            else fs::remove_all(it->task.dir, ec);
            results.push_back(std::move(play));
            // erase returns the next element, so the iterator must not be advanced here as well.
            it = running.erase(it);
            reaped = true;
            ShowProgress(results.size(), total, failed, start);
        }
        // Sleeps only when no play ended, so a freed slot is refilled at once.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const BalanceReport report = BalanceReport::Build(std::move(results));
    bool ok = WriteFile(outDir / "report.csv", report.Csv()) && WriteFile(outDir / "levels.csv", report.LevelsCsv());
    // Removes the list left by an earlier run, so that the file exists only when this run had
    // failures.
    fs::remove(outDir / "failures.txt", ec);
    // The write stands left of && so that it is tried even when an earlier file failed.
    if (!report.failures().empty()) ok = WriteFile(outDir / "failures.txt", report.FailuresText()) && ok;
    else fs::remove_all(playsDir, ec);
    const bool plotted = DrawPlot(outDir, report);
    std::cout << report.Summary();
    if (!report.failures().empty()) std::cout << report.FailuresText();
    std::cout << "report: " << (outDir / "report.csv").string() << (plotted ? ", report.png, report.svg" : "") << "\n";
    if (!ok) Fail("could not write the report under " + outDir.string());
    return ok && plotted && report.failures().empty() ? 0 : 1;
}

} // namespace Flotsam
