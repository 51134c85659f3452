/*
 * Runs the executable without a window and reads its behaviour back from the exit status and the
 * printed lines. Autoplay runs go through one helper that parses the summary into numbers, while
 * the scene name and memory tests match the raw output. Every run gets a scratch data directory,
 * and runs within a test share it one after another.
 */
#include "RunFlotsam.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace Flotsam::Testing {
namespace {

// What only the executable can show: the --scene lookup and its exit status, and the one summary
// line a headless autoplay run ends with. The bot and the sandbox themselves are tested
// in-process (tests/bot, tests/sandbox).

struct Summary {
    std::string line;
    // Both counts stay at -1 when the summary line is missing or worded differently, so the
    // comparisons in the test fail instead of passing on a zero.
    int rafts = -1;
    int crew = -1;
};

// Its expectations are not fatal: after a failed run the caller still gets a Summary, possibly
// with an empty line.
Summary AutoplaySandbox(const std::string& seed, const ScratchDir& data)
{
    ProcessRun run = RunFlotsam("--headless --scene Sandbox --autoplay --seconds 60 --seed " + seed + " --data-dir '" +
                                data.path.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Summary s;
    s.line = LineStartingWith(run.output, "Autoplay:");
    std::smatch m;
    // The matches point into s.line, which therefore has to outlive m. "60\.0 s" ties the pattern
    // to the --seconds 60 above, so change both together.
    if (std::regex_search(s.line, m, std::regex(R"(^Autoplay: (\d+) rafts?, (\d+) crew after 60\.0 s)"))) {
        s.rafts = std::stoi(m[1]);
        s.crew = std::stoi(m[2]);
    }
    return s;
}

TEST(HeadlessRunTest, AutoplayInTheSandboxEndsWithOneSummaryLineThatReplaysExactlyWithTheSameSeed)
{
    ScratchDir data("autoplay");
    const Summary first = AutoplaySandbox("1", data);
    ASSERT_FALSE(first.line.empty()) << "no summary line";
    EXPECT_GT(first.rafts, 1) << first.line;
    EXPECT_GE(first.crew, 2) << "the starting crew, and castaways on top: " << first.line;
    EXPECT_EQ(first.line.find("the ship was lost"), std::string::npos) << first.line;

    // The replay uses the same data directory, so whatever the first run left there must not alter
    // the result.
    const Summary again = AutoplaySandbox("1", data);
    EXPECT_EQ(again.line, first.line);
}

struct NameCase {
    const char* asked;
    int status;
    const char* says;
};

TEST(HeadlessRunTest, AnyCaseOfTheSandboxNameOpensItAndAnUnknownSceneExitsWithStatusOne)
{
    ScratchDir data("sandbox-name");
    // "sandboxes" begins with a valid name, which shows that a matching prefix is not enough.
    for (const NameCase& c : {NameCase{"Sandbox", 0, "Scene loaded: Sandbox"}, NameCase{"SANDBOX", 0, "Scene loaded: Sandbox"},
                              NameCase{"sandboxes", 1, "no scene named \"sandboxes\""}}) {
        ProcessRun run = RunFlotsam(std::string("--headless --seconds 0.5 --scene ") + c.asked + " --data-dir '" +
                                    data.path.string() + "'");
        EXPECT_EQ(run.status, c.status) << c.asked << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.asked << ": " << run.output;
    }
}

TEST(HeadlessRunTest, MemoryLinesFollowSimulatedTimeAndNameTheResidentSize)
{
    ScratchDir data("memory-lines");
    ProcessRun run = RunFlotsam("--headless --seconds 3 --memory-every 1 --data-dir '" + data.path.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<int> played;
    const std::regex line(R"(memory: (\d+) s played, rss (\d+) KiB, (\d+) objects)");
    // A default-constructed iterator marks the end, so a run without memory lines leaves the list
    // empty and fails the comparison below.
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
        played.push_back(std::stoi((*it)[1]));
        // A loose floor, there to rule out a zero or missing reading rather than to limit memory
        // use.
        EXPECT_GT(std::stol((*it)[2]), 1000) << it->str();
    }
    // At the start, after each simulated second, and once at the end.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3})) << run.output;

    ProcessRun refused = RunFlotsam("--headless --seconds 1 --memory-every nan --data-dir '" + data.path.string() + "'");
    EXPECT_EQ(refused.status, 2) << refused.output;
}

} // namespace
} // namespace Flotsam::Testing
