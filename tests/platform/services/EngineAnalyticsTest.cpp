/*
 * Checks the engine's analytics events by reading back the JSON lines file they are written to.
 * Both kinds of event append one object per line, with keys in a fixed order, and must be readable
 * as soon as the call returns, while the analytics object is still alive.
 */
#include "platform/services/EngineAnalytics.h"

#include "AnalyticsTestLines.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::KeysOf;
using Testing::ReadJsonLines;

class EngineAnalyticsTest : public ::testing::Test {
protected:
    Testing::TempDirectory dir;
    // Declared after dir, so it is built once the directory exists and destroyed before the
    // directory is.
    EngineAnalytics analytics{dir.Path()};
    std::vector<nlohmann::ordered_json> Lines() const { return ReadJsonLines(dir / "analytics/engine.jsonl"); }
};

TEST_F(EngineAnalyticsTest, CustomEventsAreOnDiskWhenTheCallReturns)
{
    ASSERT_TRUE(analytics.CustomEvent("Win", {{"Islands", 12}, {"Units", 3}}));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The lines are parsed as ordered_json, which keeps keys as they stand in the file, so this
    // compares their order too.
    EXPECT_EQ(KeysOf(lines[0]), (std::vector<std::string>{"time", "name", "params"}));
    EXPECT_EQ(lines[0]["name"], "Win");
    EXPECT_EQ(KeysOf(lines[0]["params"]), (std::vector<std::string>{"Islands", "Units"}));
    EXPECT_EQ(lines[0]["params"]["Islands"], 12);

    analytics.CustomEvent("rate_us", {{"show_reason", "new_player"}, {"rate_result", 2}});
    lines = Lines();
    // The second event is appended; the first line stays in place.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["show_reason"], "new_player");
}

TEST_F(EngineAnalyticsTest, PlainEventCarriesValueVersionAndPrefix)
{
    // The quotes and the newline must be escaped in the file, or this one event would break into
    // several lines.
    ASSERT_TRUE(analytics.SendEvent("Error", std::string("Interstitial failed: \"no fill\"\n"), 1, ""));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(KeysOf(lines[0]), (std::vector<std::string>{"time", "name", "value", "version", "prefix"}));
    EXPECT_EQ(lines[0]["value"], "Interstitial failed: \"no fill\"\n");
    EXPECT_EQ(lines[0]["version"], 1);
    EXPECT_EQ(lines[0]["prefix"], "");
    ASSERT_EQ(analytics.Sent().size(), 1u);
    // The copy kept in memory has to equal the object parsed from disk.
    EXPECT_EQ(analytics.Sent()[0], lines[0]);
}

} // namespace
} // namespace Engine
