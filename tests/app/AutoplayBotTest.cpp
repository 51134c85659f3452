/*
 * Runs the real program headless with the autoplay bot for 60 seconds and judges it by its one
 * summary line. The bot must enlarge the ship without losing it, and the same seed must give the
 * same line again.
 */
#include "RunFlotsam.h"

#include <gtest/gtest.h>

#include <regex>

namespace Flotsam::Testing {
namespace {

struct Summary {
    std::string line;
    // The value -1 stays when the summary line does not match the pattern, which then fails the
    // growth checks.
    int rafts = -1;
    int crew = -1;
};

Summary AutoplaySandbox(const std::string& seed, const ScratchDir& data)
{
    ProcessRun run = RunFlotsam("--headless --scene Sandbox --autoplay --seconds 60 --seed " + seed + " --data-dir '" +
                                data.path.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Summary s;
    s.line = LineStartingWith(run.output, "Autoplay:");
    std::smatch m;
    if (std::regex_search(s.line, m, std::regex(R"(^Autoplay: (\d+) rafts?, (\d+) crew after 60\.0 s)"))) {
        s.rafts = std::stoi(m[1]);
        s.crew = std::stoi(m[2]);
    }
    return s;
}

TEST(AutoplayBotTest, GrowsTheShipInTheSandboxAndReplaysExactlyWithTheSameSeed)
{
    ScratchDir data("autoplay");
    const Summary first = AutoplaySandbox("1", data);
    ASSERT_FALSE(first.line.empty()) << "no summary line";
    EXPECT_GT(first.rafts, 1) << first.line;
    EXPECT_GE(first.crew, 2) << "the starting crew, and castaways on top: " << first.line;
    EXPECT_EQ(first.line.find("the ship was lost"), std::string::npos) << first.line;

    // The second run reuses the data folder, so what the first one left there must not alter the
    // result.
    const Summary again = AutoplaySandbox("1", data);
    EXPECT_EQ(again.line, first.line);
}

} // namespace
} // namespace Flotsam::Testing
