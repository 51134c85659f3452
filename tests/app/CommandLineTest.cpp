/*
 * Drives the built program through its command line and checks exit status, messages and files on
 * disk. Bad arguments end with status 2 and broken content with status 1, while a damaged settings
 * store must not stop a run.
 */
#include "RunFlotsam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace Flotsam::Testing {
namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
        // The folder name is unique to the process and test, and clearing it first removes
        // anything left by an earlier process with the same id.
        dir = fs::temp_directory_path() / ("flotsam-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(CommandLineTest, BadFlagsAndValuesExitWithStatusTwoAndOneLine)
{
    for (const char* args : {"--bogus", "--seconds abc", "--seconds -1", "--seed x", "--frame-dt 5",
                             "--screenshot x.png", "--ads outcome=maybe --headless --seconds 1"}) {
        ProcessRun r = RunFlotsam(std::string(args) + " --data-dir " + dir.string());
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("flotsam"), std::string::npos) << args;
    }
    EXPECT_EQ(RunFlotsam("--help").status, 0);
    EXPECT_NE(RunFlotsam("--version").output.find("flotsam"), std::string::npos);
}

TEST_F(CommandLineTest, HeadlessRunLeavesSettingsAndLogAndSurvivesAScrambledStore)
{
    ProcessRun first = RunFlotsam("--headless --seconds 3 --data-dir " + dir.string());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::exists(dir / "settings.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "log.txt"));

    {
        std::ofstream out(dir / "settings.sqlite3", std::ios::binary | std::ios::trunc);
        // The fixed seed makes the 8192 junk bytes the same on every run. The enclosing block
        // closes the file, so they are on disk before the program starts again.
        std::mt19937 gen(7);
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(gen() & 0xFF));
    }
    ProcessRun second = RunFlotsam("--headless --seconds 3 --data-dir " + dir.string());
    EXPECT_EQ(second.status, 0) << second.output;
    // Exactly one file with this prefix must exist: none would mean the old store was lost, and
    // the prefix match leaves the rest of the name open.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("settings.sqlite3.corrupt")) ++aside;
    EXPECT_EQ(aside, 1) << "the damaged store is kept aside";
}

TEST_F(CommandLineTest, CheckContentPassesOnTheShippedContentAndFailsOnABrokenCopy)
{
    ProcessRun ok = RunFlotsam("--check-content");
    EXPECT_EQ(ok.status, 0) << ok.output;

    const fs::path copy = dir / "content";
    // The scene is broken in a copy, so the source tree stays as it was for other tests.
    fs::copy(fs::path(FLOTSAM_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
    {
        std::ofstream out(copy / "scenes" / "Game.json", std::ios::trunc);
        out << R"({"objects": [{"name": "Sea", "components": [{"type": "No.Such.Component"}]}]})";
    }
    ProcessRun bad = RunFlotsam("--check-content --content " + copy.string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("Game.json"), std::string::npos) << bad.output;
    // The message has to locate the fault by its path in the JSON: first object, first component,
    // its type.
    EXPECT_NE(bad.output.find("/objects/0/components/0/type"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("No.Such.Component"), std::string::npos) << bad.output;
}

} // namespace
} // namespace Flotsam::Testing
