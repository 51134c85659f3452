/*
 * Runs the balance tool and the --levels option as separate processes and checks exit status,
 * output and the files left behind. Each test works in its own temporary folder, which is cleared
 * before and after it.
 */
#include "RunFlotsam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Flotsam::Testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, which the header check on report.csv would catch.
std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BalanceToolTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("flotsam-balance-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// A tiny sample of the real tool: two plays of level 1, once on two workers and once on one.
TEST_F(BalanceToolTest, TwoPlaysWriteTheSameReportOnAnyNumberOfWorkers)
{
    const ProcessRun two = RunFlotsam("balance --offline --levels 1 --seeds 1,2 --jobs 2 --out " + (dir / "a").string());
    ASSERT_EQ(two.status, 0) << two.output;
    // The seeds are listed in reverse and only one worker is used, so the report may depend
    // neither on the seed order nor on which play finishes first.
    const ProcessRun one = RunFlotsam("balance --offline --levels 1 --seeds 2,1 --jobs 1 --out " + (dir / "b").string());
    ASSERT_EQ(one.status, 0) << one.output;

    const std::string csv = Slurp(dir / "a" / "report.csv");
    EXPECT_EQ(csv, Slurp(dir / "b" / "report.csv"));
    EXPECT_EQ(Slurp(dir / "a" / "levels.csv"), Slurp(dir / "b" / "levels.csv"));
    EXPECT_EQ(csv.rfind("level,stage,plays,wins,", 0), 0u) << csv;
    // The row starts with level 1, stage 1 and 2 plays, following the header's column order.
    EXPECT_NE(csv.find("\n1,1,2,"), std::string::npos) << "both plays reached stage 1 of level 1:\n" << csv;
    EXPECT_TRUE(fs::exists(dir / "a" / "report.png"));
    EXPECT_TRUE(fs::exists(dir / "a" / "report.svg"));
    EXPECT_FALSE(fs::exists(dir / "a" / "plays")) << "the plays' folders go once every play ended well";
    EXPECT_NE(two.output.find("2/2 plays"), std::string::npos) << two.output;
}

TEST_F(BalanceToolTest, BadListsAndCountsAreRefusedWithStatusTwo)
{
    // Besides malformed numbers, this covers a backwards range, a repeated seed, a play count of 3
    // against two seeds, and --levels in a headless run without --autoplay.
    for (const char* args : {"balance --plays 0", "balance --plays x", "balance --seeds 5-1", "balance --seeds 1,1",
                             "balance --seeds ''", "balance --levels 0", "balance --levels 6", "balance --levels 1-x",
                             "balance --plays 3 --seeds 1-2", "balance --jobs 0", "--levels 0 --autoplay --headless",
                             "--levels x --autoplay --headless", "--levels 2 --headless"}) {
        // The balance command takes its folder through --out, the game itself through --data-dir.
        const std::string where = std::string(args).rfind("balance", 0) == 0 ? " --out " : " --data-dir ";
        const ProcessRun r = RunFlotsam(std::string(args) + where + (dir / "out").string());
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("flotsam"), std::string::npos) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": one line\n" << r.output;
    }
}

TEST_F(BalanceToolTest, LevelsStopsTheHeadlessRunAfterThatManyLevels)
{
    const ProcessRun r = RunFlotsam("--headless --autoplay --offline --levels 1 --seed 3 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("levels: "), std::string::npos) << r.output;
    const std::string log = Slurp(dir / "log.txt");
    EXPECT_NE(log.find("Autoplay stage: level 1 stage 1 "), std::string::npos) << log;
    // The log must show level 1 being played and no stage of level 2 starting.
    EXPECT_EQ(log.find("Autoplay stage: level 2"), std::string::npos) << "no second level";
}

} // namespace
} // namespace Flotsam::Testing
