#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int status = -1;
    std::string output;
};

// Runs the game executable through the shell with arguments the test itself writes.
ProcessRun Flotsam(const std::string& args)
{
    ProcessRun r;
    const std::string cmd = std::string(FLOTSAM_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override
    {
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
        ProcessRun r = Flotsam(std::string(args) + " --data-dir " + dir.string());
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("flotsam"), std::string::npos) << args;
    }
    EXPECT_EQ(Flotsam("--help").status, 0);
    EXPECT_NE(Flotsam("--version").output.find("flotsam"), std::string::npos);
}

TEST_F(CommandLineTest, HeadlessRunLeavesSettingsAndLogAndSurvivesAScrambledStore)
{
    ProcessRun first = Flotsam("--headless --seconds 3 --data-dir " + dir.string());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::exists(dir / "settings.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "log.txt"));

    {
        std::ofstream out(dir / "settings.sqlite3", std::ios::binary | std::ios::trunc);
        std::mt19937 gen(7);
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(gen() & 0xFF));
    }
    ProcessRun second = Flotsam("--headless --seconds 3 --data-dir " + dir.string());
    EXPECT_EQ(second.status, 0) << second.output;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("settings.sqlite3.corrupt")) ++aside;
    EXPECT_EQ(aside, 1) << "the damaged store is kept aside";
}

TEST_F(CommandLineTest, CheckContentPassesOnTheShippedContentAndFailsOnABrokenCopy)
{
    ProcessRun ok = Flotsam("--check-content");
    EXPECT_EQ(ok.status, 0) << ok.output;

    const fs::path copy = dir / "content";
    fs::copy(fs::path(FLOTSAM_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
    {
        std::ofstream out(copy / "scenes" / "Game.json", std::ios::trunc);
        out << R"({"objects": [{"name": "Sea", "components": [{"type": "No.Such.Component"}]}]})";
    }
    ProcessRun bad = Flotsam("--check-content --content " + copy.string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("Game.json"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("/objects/0/components/0/type"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("No.Such.Component"), std::string::npos) << bad.output;
}

} // namespace
