/*
 * Checks the log file on disk: one timestamped line per entry, rotation at a size cap, and a
 * single notice on stderr when writing fails. The blocks around the LogFile objects close the log
 * before the tests read the files.
 */
#include "platform/services/LogFile.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <sys/resource.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Splits on real newlines only, so a newline that got through unescaped would raise the number of
// lines.
std::vector<std::string> Lines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogFileTest, EveryEntryIsOneTimestampedLineWhateverItsTextHolds)
{
    Testing::TempDirectory dir;
    {
        LogFile log(dir / "log.txt");
        ASSERT_TRUE(log.IsOpen());
        log.Write("", "plain");
        log.Write("[error] ", "scene \"a\nFlotsam Fleet starting\" refused\r\x1b[2J\\n");
    }
    const auto lines = Lines(dir / "log.txt");
    ASSERT_EQ(lines.size(), 2u) << "a newline in a message must not start a forged entry";
    const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    EXPECT_NE(lines[0].find(" plain"), std::string::npos);
    // Newline, carriage return and escape byte appear as visible text. The backslash is doubled,
    // which keeps a typed backslash and n distinct from an escaped newline.
    EXPECT_NE(lines[1].find(R"( [error] scene "a\nFlotsam Fleet starting" refused\r\x1b[2J\\n)"), std::string::npos) << lines[1];
}

TEST(LogFileTest, RotatesAtItsCapAndKeepsOnlyTheLastFew)
{
    Testing::TempDirectory dir;
    const LogFile::Limits limits{1000, 2};
    {
        LogFile log(dir / "log.txt", limits);
        // An entry takes about 75 bytes with its stamp, so 200 of them make some 15,000 bytes, far
        // more than three files of 1000 can hold.
        for (int i = 0; i < 200; ++i) log.Write("", "entry " + std::to_string(i) + std::string(40, '.'));
        // One entry longer than the cap is cut, not let through.
        log.Write("", std::string(5000, 'x'));
    }
    EXPECT_EQ(dir.NamesStartingWith("log"), (std::vector<std::string>{"log.1.txt", "log.2.txt", "log.txt"}));
    for (const char* name : {"log.txt", "log.1.txt", "log.2.txt"}) EXPECT_LE(fs::file_size(dir / name), limits.maxBytes) << name;
    // The long entry did not fit behind entry 199 and forced a rotation, so the last short entries
    // are in log.1.txt.
    const auto newest = Lines(dir / "log.1.txt");
    ASSERT_FALSE(newest.empty());
    EXPECT_NE(newest.back().find("entry 199"), std::string::npos) << "the latest entries are the ones kept";
    EXPECT_EQ(fs::file_size(dir / "log.txt"), limits.maxBytes) << "the long entry, cut to fit";
    // A later run goes on from the size on disk: the full file rotates before it grows.
    { LogFile(dir / "log.txt", limits).Write("", "again"); }
    // Had the new run assumed an empty file, "again" would have been added behind the long entry
    // and taken the file over its cap.
    EXPECT_EQ(Lines(dir / "log.txt").size(), 1u);
    EXPECT_NE(Testing::ReadFile(dir / "log.txt").find("again"), std::string::npos);
    EXPECT_EQ(dir.NamesStartingWith("log").size(), 3u);
}

// In a child process: a file-size limit stands in for a full disk (writes past it fail with
// EFBIG instead of ENOSPC). Exits with the number of notices printed on stderr.
[[noreturn]] void WriteIntoAFullDisk(const fs::path& file, const fs::path& said)
{
    // By default this signal ends the process; ignored, it lets the write return an error that
    // LogFile can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Collects the notices in a file that can be counted. Exit code 100 keeps a failed redirect
    // apart from a plausible count.
    if (std::freopen(said.c_str(), "w", stderr) == nullptr) std::exit(100);
    {
        LogFile log(file);
        // Each text is 129 characters before its stamp, so 50 entries need over 6450 bytes against
        // a limit of 4096, and many writes fail.
        for (int i = 0; i < 50; ++i) log.Write("", "a line that soon does not fit" + std::string(100, '.'));
    }
    std::fflush(stderr);
    int notices = 0;
    for (const auto& line : Lines(said))
        if (line.find("flotsam: the log is not being written (cannot write " + file.string()) == 0) ++notices;
    std::exit(notices);
}

TEST(LogFileTest, ALogThatCannotBeWrittenIsAnnouncedOnceOnStderr)
{
    Testing::TempDirectory dir;
    // The death test runs in its own process, so the size limit and the redirected stderr do not
    // affect other tests. Exit code 1 means one notice for all the failed writes.
    EXPECT_EXIT(WriteIntoAFullDisk(dir / "log.txt", dir / "stderr.txt"), ::testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace Engine
