/*
 * Plays levels through timed command scripts and then inspects what the finished process left on
 * disk. A test writes its script into the scratch directory, runs the game on it, and reads back
 * the settings store and the analytics log from that same directory. The readers must come after
 * the run, since they look at files the game has written.
 */
#include "RunFlotsam.h"

#include "platform/services/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Flotsam::Testing {
namespace {

// A whole level played by a command script through the real binary, its boot and game scenes:
// what a tester or a balance run does. The stored keys and the analytics file afterwards are
// the record of it.
class ScriptedLevelTest : public ::testing::Test {
protected:
    ScratchDir data{"scripted-level"};

    // The stream closes when the function returns, so the script is complete before a caller can
    // pass the path on.
    std::string WriteScript(const std::vector<std::string>& lines) const
    {
        const auto path = data.path / "level.commands";
        std::ofstream out(path);
        for (const auto& line : lines) out << line << "\n";
        return path.string();
    }
    // The seed is fixed at 3, so the runs differ only in script, extra flags and length.
    ProcessRun Run(const std::string& script, const std::string& extra, int seconds) const
    {
        return RunFlotsam("--headless --seed 3 --seconds " + std::to_string(seconds) + " " + extra + " --data-dir '" +
                          data.path.string() + "' --commands '" + script + "'");
    }
    // One JSON object is expected per line. A missing file yields an empty list, while a malformed
    // line makes parse throw and fails the test.
    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> events;
        std::ifstream in(data.path / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    // Returns -1 for a key that was never stored and -2 when the store cannot be opened, so a test
    // expecting -1 is not satisfied by a broken store.
    int Stored(const std::string& key) const
    {
        std::string error;
        auto store = Engine::SqliteSettingsStore::Open(data.path, error);
        if (!store) {
            ADD_FAILURE() << error;
            return -2;
        }
        return store->HasKey(key) ? store->GetInt(key) : -1;
    }
    static std::vector<std::string> FlowNames(const std::vector<nlohmann::json>& events)
    {
        std::vector<std::string> names;
        for (const auto& e : events) {
            const std::string name = e["name"];
            // Other events are dropped, so new analytics do not disturb the expected order. A
            // result is appended to the name, as in "stage_finish:win".
            if (name == "level_start" || name == "stage_start" || name == "stage_finish" || name == "level_finish")
                names.push_back(name + (e["params"].contains("result") ? ":" + e["params"]["result"].get<std::string>() : ""));
        }
        return names;
    }
};

TEST_F(ScriptedLevelTest, FiveWonStagesCompleteTheLevelAndEveryEventReachesTheFile)
{
    std::vector<std::string> lines = {"0.5 ui.press PlayButton"};
    // Each stage takes five seconds: stage 0 is won at 2 and left at 6, stage 4 is won at 22 and
    // left at 26, which fits within the 30 seconds played.
    for (int stage = 0; stage < 5; ++stage) {
        const int at = 2 + stage * 5;
        lines.push_back(std::to_string(at) + " call.win");
        lines.push_back(std::to_string(at + 4) + " ui.press NextButton");
    }
    const ProcessRun run = Run(WriteScript(lines), "--offline", 30);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("failed"), std::string::npos) << "every scripted line ran: " << run.output;

    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Stored("LevelStartCountAllTime"), 1);
    EXPECT_EQ(Stored("StageStartCountAllTime"), 5);
    const std::vector<std::string> expected = {"level_start",       "stage_start", "stage_finish:win", "stage_start",
                                               "stage_finish:win",  "stage_start", "stage_finish:win", "stage_start",
                                               "stage_finish:win",  "stage_start", "stage_finish:win", "level_finish:win"};
    EXPECT_EQ(FlowNames(Events()), expected) << "the won level's finish is written by the clean exit";
}

TEST_F(ScriptedLevelTest, ALostStageLeavesTheLevelCounterAndCountsTheNextStart)
{
    // After the loss at 2 s, NextButton at 5 leads back to where PlayButton can be pressed again
    // at 7, leaving two seconds for the second start.
    const ProcessRun run =
        Run(WriteScript({"0.5 ui.press PlayButton", "2 call.lose", "5 ui.press NextButton", "7 ui.press PlayButton"}), "--offline", 9);
    ASSERT_EQ(run.status, 0) << run.output;
    // -1 means the key is absent: a lost level writes no level counter at all.
    EXPECT_EQ(Stored("Level"), -1);
    EXPECT_EQ(Stored("LevelStartCountAllTime"), 2) << "the reloaded level started again";
    EXPECT_EQ(Stored("StageStartCountAllTime"), 2);
    // The second level has no finish events because the run ends while its stage is still being
    // played.
    EXPECT_EQ(FlowNames(Events()),
              (std::vector<std::string>{"level_start", "stage_start", "stage_finish:lose", "level_finish:lose", "level_start", "stage_start"}));
}

} // namespace
} // namespace Flotsam::Testing
