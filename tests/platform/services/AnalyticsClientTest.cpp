/*
 * Checks that AnalyticsClient turns events into lines of JSON and neither loses nor repeats them.
 * AddEvent only buffers; Flush appends the buffer to analytics/events.jsonl under the data
 * directory and, on success, moves the events from Buffered to Written. The tests read the file
 * back with ReadJsonLines, which treats only text ended by a newline as a record. Failure cases
 * cover an unusable folder, a torn last line and a writer process killed at varying moments.
 */
#include "platform/services/AnalyticsClient.h"

#include "platform/core/Debug.h"

#include "AnalyticsTestLines.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::KeysOf;
using Testing::ReadJsonLines;
using Testing::TempDirectory;

// "2026-12-23T06:30:00.125Z": digits where the pattern has 9, the rest verbatim.
bool IsIsoUtcMillis(const std::string& text)
{
    const std::string pattern = "9999-99-99T99:99:99.999Z";
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the shape is compared, not the range, so a month of 99 would pass as well.
        bool ok = pattern[i] == '9' ? (text[i] >= '0' && text[i] <= '9') : text[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

// Mixes numbers, text and a boolean, so one event shows whether each kind keeps its type. The
// order of the entries matters, as a test compares the keys in sequence.
AnalyticsParams LevelStart(int level)
{
    return {{"level_number", level}, {"level_count", 1}, {"level_diff", "normal"}, {"level_loop", 1},
        {"level_random", false}, {"level_type", "normal"}};
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    TempDirectory dir;
    // Must stay below dir: members are built in order, and the client needs the path. It is also
    // destroyed first, while the folder still exists.
    AnalyticsClient client{dir.Path()};
    std::filesystem::path file() const { return dir / "analytics/events.jsonl"; }
};

TEST_F(AnalyticsClientTest, FlushWritesOneJsonObjectPerEventWithParamsInOrder)
{
    client.AddEvent("level_start", LevelStart(3));
    client.AddEvent("rate_us", {{"show_reason", "new_player"}, {"rate_result", 4}});
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing is written before a flush";
    ASSERT_TRUE(client.Flush());

    auto lines = ReadJsonLines(file());
    ASSERT_EQ(lines.size(), 2u);
    const auto& first = lines[0];
    ASSERT_FALSE(first.is_discarded());
    // The parsed objects are ordered_json, which keeps keys as they stand in the file, so this
    // comparison checks their order too.
    EXPECT_EQ(KeysOf(first), (std::vector<std::string>{"time", "name", "params"}));
    EXPECT_TRUE(IsIsoUtcMillis(first["time"].get<std::string>())) << first["time"];
    EXPECT_EQ(first["name"], "level_start");
    EXPECT_EQ(KeysOf(first["params"]), (std::vector<std::string>{"level_number", "level_count", "level_diff",
                                            "level_loop", "level_random", "level_type"}));
    EXPECT_EQ(first["params"]["level_number"], 3);
    EXPECT_TRUE(first["params"]["level_random"].is_boolean());
    // In C++ a string literal converts to bool more readily than to std::string, so a careless
    // parameter type would store true here.
    EXPECT_TRUE(first["params"]["level_diff"].is_string()) << "a string literal must stay text";
    EXPECT_EQ(lines[1]["name"], "rate_us");
    EXPECT_EQ(KeysOf(lines[1]["params"]), (std::vector<std::string>{"show_reason", "rate_result"}));
}

TEST_F(AnalyticsClientTest, FlushingAgainWritesOnlyNewEvents)
{
    client.AddEvent("stage_start", {{"stage_number", 1}});
    client.Flush();
    // The second flush finds an empty buffer and must succeed without writing the first event
    // again.
    client.Flush();
    client.AddEvent("stage_finish", {{"result", "win"}});
    EXPECT_EQ(client.Buffered().size(), 1u);
    client.Flush();
    client.Flush();

    auto lines = ReadJsonLines(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "stage_start");
    EXPECT_EQ(lines[1]["name"], "stage_finish");
    EXPECT_TRUE(client.Buffered().empty());
    // Written grows across flushes, while Buffered held just the one new event before the third
    // flush.
    ASSERT_EQ(client.Written().size(), 2u);
    EXPECT_EQ(client.Written()[1].name, "stage_finish");
}

TEST_F(AnalyticsClientTest, TextThatIsNotUtf8StillProducesAValidLine)
{
    // The bytes 0xFF and 0xFE cannot occur in UTF-8. The second parameter shows that the rest of
    // the event survives whatever is done with them.
    client.AddEvent("skin_unlock", {{"skin_name", std::string("color_\xff\xfe")}, {"after", 1}});
    client.Flush();
    auto lines = ReadJsonLines(file());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_FALSE(lines[0].is_discarded());
    EXPECT_EQ(lines[0]["params"]["after"], 1);
}

TEST_F(AnalyticsClientTest, UnfinishedLastLineIsCutOffBeforeTheNextRecord)
{
    std::filesystem::create_directories(dir / "analytics");
    const std::string earlier = "{\"name\":\"earlier\"}\n";
    // One whole record and one broken off before its newline. A plain append would join the new
    // event to the fragment and make a single line that does not parse.
    Testing::WriteFile(file(), earlier + "{\"time\":\"2026-");
    LogCapture log;
    client.AddEvent("level_start", LevelStart(1));
    client.Flush();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unfinished last line"));
    std::string tail;
    auto lines = ReadJsonLines(file(), &tail);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "earlier");
    EXPECT_EQ(lines[1]["name"], "level_start");
    EXPECT_EQ(tail, "");
}

TEST(AnalyticsClientFailureTest, UnwritableFolderKeepsEventsForTheNextFlush)
{
    TempDirectory dir;
    // A plain file that holds the folder's name blocks its creation for any user, whereas
    // permission bits would not stop root.
    Testing::WriteFile(dir / "analytics", "a file where the folder should be");
    AnalyticsClient client(dir.Path());
    client.AddEvent("level_start", LevelStart(1));
    {
        LogCapture log;
        EXPECT_FALSE(client.Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "analytics").string()));
    }
    // A failed flush leaves the event where it was, so the caller need not add it again.
    EXPECT_EQ(client.Buffered().size(), 1u);
    EXPECT_TRUE(client.Written().empty());

    std::filesystem::remove(dir / "analytics");
    // The same client recovers once the obstacle is gone, and the file then holds the event once.
    EXPECT_TRUE(client.Flush());
    EXPECT_EQ(ReadJsonLines(dir / "analytics/events.jsonl").size(), 1u);
}

TEST(AnalyticsClientMemoryTest, WithoutADataDirectoryEventsStayInMemory)
{
    AnalyticsClient client;
    client.AddEvent("rate_us", {{"rate_result", 5}});
    EXPECT_TRUE(client.FilePath().empty());
    // With no path there is nothing to write, yet the flush counts as a success and moves the
    // event to Written.
    EXPECT_TRUE(client.Flush());
    ASSERT_EQ(client.Written().size(), 1u);
    // std::get throws if the value is held as another type, so this checks the stored type as well
    // as the number.
    EXPECT_EQ(std::get<int>(client.Written()[0].params[0].second), 5);
}

// A kill may cut the line being written (between two pages of its write), which leaves an
// unterminated tail; every '\n'-ended line must still be whole, and the next writer must
// remove the tail before appending.
TEST(AnalyticsClientCrashTest, KilledWriterLeavesOnlyWholeLines)
{
    TempDirectory dir;
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on how the system schedules the child.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    const std::string padding(6000, 'p');  // longer than a page, so kills land inside writes
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Debug::SetQuiet(true);
            AnalyticsClient client(dir.Path());
            // The loop has no exit, so the child cannot fall through into the parent's checks and
            // ends only by the signal.
            for (int i = 0;; ++i) {
                client.AddEvent("stage_start", {{"stage_number", i}, {"padding", padding}});
                // Flushes at 0, 3, 6 and so on. After the first, each flush carries three events,
                // over 18000 bytes, which gives the kill a wide target.
                if (i % 3 == 0) client.Flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so that nothing is still writing when the file is
        // read. It also keeps dead children from piling up over the 40 rounds.
        waitpid(pid, nullptr, 0);

        // All rounds share one file, so each new writer meets the tail its predecessor left. If a
        // child died before its first write there may be no file, which reads as no lines.
        auto lines = ReadJsonLines(dir / "analytics/events.jsonl");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_FALSE(lines[i].is_discarded()) << "line " << i + 1 << " is torn, round " << round;
            // A line could parse and still have lost bytes, so the full padding is compared.
            ASSERT_EQ(lines[i]["params"]["padding"], padding) << "line " << i + 1 << ", round " << round;
        }
    }
    AnalyticsClient client(dir.Path());
    client.AddEvent("last");
    ASSERT_TRUE(client.Flush());
    std::string tail;
    auto lines = ReadJsonLines(dir / "analytics/events.jsonl", &tail);
    // More than the final event must be there, which proves that killed writers did write and the
    // checks in the loop had lines to test.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(tail, "");
    EXPECT_EQ(lines.back()["name"], "last");
}

} // namespace
} // namespace Engine
