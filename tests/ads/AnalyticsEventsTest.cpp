/*
 * Pins the payload, the destination and the write time of the game's analytics events. A test puts
 * counters into an in-memory settings store, or lets SavedProgress count them, then calls the
 * static senders of AnalyticsEvents and reads back two recorders. The main client holds events in
 * a buffer until a flush moves them to its written list, while the engine recorder keeps one list
 * of what it was sent. Payloads are mostly compared as JSON text, so a changed key order fails a
 * test just as a changed value does.
 */
#include "ads/AnalyticsEvents.h"

#include "support/EngineFixture.h"

#include "platform/services/AnalyticsClient.h"
#include "platform/services/EngineAnalytics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/Services.h"
#include "progress/SavedProgress.h"

#include <functional>

namespace {

using Velk::Ads::AnalyticsEvents;
using Velk::UI::SavedProgress;

class AnalyticsEventsTest : public Engine::Testing::EngineFixture {
protected:
    // The member initialisers have run before this body executes, so the three services exist when
    // they are installed. The fixture keeps shared pointers to them because the tests seed the
    // store and inspect both recorders directly.
    AnalyticsEventsTest()
    {
        Engine::Services::SetSettings(store);
        Engine::Services::SetAnalytics(main);
        Engine::Services::SetEngineAnalytics(engine);
    }

    // "name {params}" in the order sent, so a test reads like the payload it expects.
    static std::string Line(const std::string& name, const Engine::AnalyticsParams& params)
    {
        return name + " " + Engine::ToJson(params).dump();
    }
    std::vector<std::string> Lines(const std::vector<Engine::AnalyticsEvent>& events) const
    {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(Line(e.name, e.params));
        return out;
    }
    std::vector<std::string> Buffered() const { return Lines(main->Buffered()); }
    std::vector<std::string> Written() const { return Lines(main->Written()); }
    std::vector<std::string> EngineLines() const
    {
        std::vector<std::string> out;
        // A record without params is dumped whole, because r is const and operator[] on a const
        // JSON object must not be given a missing key.
        for (const auto& r : engine->Sent())
            out.push_back(r.contains("params") ? r["name"].get<std::string>() + " " + r["params"].dump() : r.dump());
        return out;
    }
    // Time since the scene was loaded, in steps that add up exactly.
    void PlayFor(int quarterSeconds) { Step(quarterSeconds, 0.25f); }

    std::shared_ptr<Engine::MemorySettingsStore> store = std::make_shared<Engine::MemorySettingsStore>();
    std::shared_ptr<Engine::AnalyticsClient> main = std::make_shared<Engine::AnalyticsClient>();
    std::shared_ptr<Engine::EngineAnalytics> engine = std::make_shared<Engine::EngineAnalytics>();
};

TEST_F(AnalyticsEventsTest, FirstLevelAndStageAfterInstall)
{
    // The count has to go up before the send: the payload reports the stored counter, so
    // level_count is 1 here only because this call came first.
    SavedProgress::CountLevelStart();
    AnalyticsEvents::SendLevelStart();
    const std::string levelStart =
        R"(level_start {"level_number":1,"level_count":1,"level_diff":"normal","level_loop":1,"level_random":false,"level_type":"normal"})";
    EXPECT_EQ(Buffered(), std::vector<std::string>{levelStart});
    EXPECT_EQ(EngineLines(), std::vector<std::string>{levelStart});
    EXPECT_TRUE(Written().empty());

    SavedProgress::CountStageStart();
    AnalyticsEvents::SendStageStart(0);
    // Starting a stage flushes, which also carries out the level_start that was waiting, so the
    // written list keeps the order of sending.
    EXPECT_TRUE(Buffered().empty());
    EXPECT_EQ(Written(), (std::vector<std::string>{
                             levelStart,
                             R"(stage_start {"level_number":1,"stage_count":1,"stage_number":1,"level_diff":"normal","level_type":"normal","stage_name":"1","level_random":false,"level_loop":1,"level_count":1})",
                         }));
    // Still one record: level_start goes to both recorders, stage_start only to the main client.
    EXPECT_EQ(engine->Sent().size(), 1u);
}

TEST_F(AnalyticsEventsTest, LevelNumberAndLoopFollowTheStoredLevel)
{
    // Each row is stored level, reported number, reported loop. The stored level counts from zero
    // and a loop is five levels long, so 4 gives number 5 in loop 1, and 5 gives number 6 in loop
    // 2.
    const std::tuple<int, int, int> cases[] = {{0, 1, 1}, {4, 5, 1}, {5, 6, 2}, {9, 10, 2}, {10, 11, 3}};
    for (const auto& [level, number, loop] : cases) {
        store->SetInt("Level", level);
        store->SetInt("StageStartCountAllTime", 13);
        AnalyticsEvents::SendStageStart(3);
        // The newest event is already at the end of the written list, since sending a stage start
        // flushes at once.
        const auto& params = main->Written().back().params;
        EXPECT_EQ(Engine::ToJson(params)["level_number"], number) << level;
        EXPECT_EQ(Engine::ToJson(params)["level_loop"], loop) << level;
        // The argument 3 is a zero-based stage index, reported as 4. The stage name is the
        // all-time stage start count as text, so it stays "13" whatever the level.
        EXPECT_EQ(Engine::ToJson(params)["stage_number"], 4);
        EXPECT_EQ(Engine::ToJson(params)["stage_name"], "13");
    }
}

TEST_F(AnalyticsEventsTest, LossOnTheThirdStage)
{
    store->SetInt("Level", 2);
    store->SetInt("LevelStartCountAllTime", 4);
    store->SetInt("StageStartCountAllTime", 17);
    // Ten quarter-second steps land on a true tie. Rounding halves up would report 3, so the
    // expected time of 2 tells the two rules apart.
    PlayFor(10); // 2.5 s: halves round to even

    AnalyticsEvents::SendStageFinish(2, false);
    AnalyticsEvents::SendLevelLose(2);

    // Losing at stage index 2 reports 50 for the level, while the lost stage itself reports 0.
    const std::string levelFinish =
        R"(level_finish {"level_number":3,"level_count":4,"level_diff":"normal","level_type":"normal","result":"lose","time":2,"progress":50,"continue":0})";
    // Nothing may stay buffered after a lost level, unlike a won one, where level_finish waits for
    // a later flush.
    EXPECT_TRUE(Buffered().empty());
    EXPECT_EQ(Written(), (std::vector<std::string>{
                             R"(stage_finish {"level_number":3,"stage_number":3,"stage_count":17,"level_diff":"normal","level_type":"normal","result":"lose","time":2,"progress":0,"continue":0,"stage_name":"17","level_random":false,"level_loop":1,"level_count":4})",
                             levelFinish,
                         }));
    EXPECT_EQ(EngineLines(), std::vector<std::string>{levelFinish});
}

TEST_F(AnalyticsEventsTest, FifthStageWonReportsBeforeTheLevelGrowsAndWaitsForTheNextFlush)
{
    store->SetInt("Level", 4);
    store->SetInt("LevelStartCountAllTime", 5);
    store->SetInt("StageStartCountAllTime", 25);
    // The second tie rounds upwards to the even 4, so together with the 2.5 s case it also rules
    // out plain truncation.
    PlayFor(14); // 3.5 s rounds to 4

    AnalyticsEvents::SendStageFinish(4, true);
    AnalyticsEvents::SendLevelWin();
    // This comes after both sends on purpose. They read the stored level as they run, so 4 is
    // reported as level 5 and whatever is saved here cannot change the events.
    SavedProgress::CompleteLevel();

    const std::string levelFinish =
        R"(level_finish {"level_number":5,"level_count":5,"level_diff":"normal","level_type":"normal","result":"win","time":4,"progress":100,"continue":0})";
    EXPECT_EQ(Written(), std::vector<std::string>{
                             R"(stage_finish {"level_number":5,"stage_number":5,"stage_count":25,"level_diff":"normal","level_type":"normal","result":"win","time":4,"progress":100,"continue":0,"stage_name":"25","level_random":false,"level_loop":1,"level_count":5})"});
    // The stage_finish was flushed before level_finish joined the buffer, so the two events sit in
    // different lists. The engine recorder has no buffer and shows level_finish right away.
    EXPECT_EQ(Buffered(), std::vector<std::string>{levelFinish});
    EXPECT_EQ(EngineLines(), std::vector<std::string>{levelFinish});
}

TEST_F(AnalyticsEventsTest, AdvertisementEventsCarryTheirFacts)
{
    // A rewarded offer with nothing ready, the advertisement arriving while the player waits,
    // then shown and watched; an interstitial clicked while offline.
    AnalyticsEvents::SendVideoAdsAvailable(AnalyticsEvents::Rewarded, AnalyticsEvents::Placement::CallHpUpgrade, "not_available", true);
    AnalyticsEvents::SendVideoAdsAvailable(AnalyticsEvents::Rewarded, AnalyticsEvents::Placement::CallHpUpgrade, "waited", true);
    AnalyticsEvents::SendVideoAdsStarted(AnalyticsEvents::Rewarded, AnalyticsEvents::Placement::CallHpUpgrade, true);
    AnalyticsEvents::SendVideoAdsWatch(AnalyticsEvents::Rewarded, AnalyticsEvents::Placement::CallHpUpgrade, "watched", true);
    AnalyticsEvents::SendVideoAdsWatch(AnalyticsEvents::Interstitial, AnalyticsEvents::Placement::OnEndStageInterstitial, "clicked", false);

    // Five sends in a row leave all five events buffered in order, so none of these calls flushes.
    EXPECT_EQ(Buffered(), (std::vector<std::string>{
                              R"(video_ads_available {"ad_type":"rewarded","placement":"call_hp_upgrade","result":"not_available","connection":true})",
                              R"(video_ads_available {"ad_type":"rewarded","placement":"call_hp_upgrade","result":"waited","connection":true})",
                              R"(video_ads_started {"ad_type":"rewarded","placement":"call_hp_upgrade","result":"start","connection":true})",
                              R"(video_ads_watch {"ad_type":"rewarded","placement":"call_hp_upgrade","result":"watched","connection":true})",
                              R"(video_ads_watch {"ad_type":"interstitial","placement":"on_end_stage_interstitial","result":"clicked","connection":false})",
                          }));
    // Advertisement events go to the main client alone.
    EXPECT_TRUE(engine->Sent().empty());
}

TEST_F(AnalyticsEventsTest, SkinRatingStatsAndErrors)
{
    AnalyticsEvents::SendSkinUnlock(3);
    AnalyticsEvents::SendRateUs(4);
    // The second number decides the event name in these two calls: 2 units left gives Win, 0 gives
    // Lose.
    AnalyticsEvents::SendShipStats(6, 2);
    AnalyticsEvents::SendShipStats(4, 0);
    AnalyticsEvents::SendError("Ad unit missing");

    const std::string rateUs = R"(rate_us {"show_reason":"new_player","rate_result":4})";
    // Ship stats and errors are absent here because they go only to the engine recorder, and the
    // skin unlock goes only to this client. The rating goes to both.
    EXPECT_EQ(Buffered(), (std::vector<std::string>{
                              R"(skin_unlock {"skin_type":"island_color","skin_name":"color_3","skin_rarity":"common","unlock_type":"soft_currency"})",
                              rateUs,
                          }));
    // This must be an ASSERT, as the checks below index into the list up to element 3.
    ASSERT_EQ(engine->Sent().size(), 4u);
    EXPECT_EQ(EngineLines()[0], rateUs);
    EXPECT_EQ(EngineLines()[1], R"(Win {"Islands":6,"Units":2})");
    EXPECT_EQ(EngineLines()[2], R"(Lose {"Islands":4,"Units":0})");
    const auto& error = engine->Sent()[3];
    EXPECT_EQ(error["name"], "Error");
    EXPECT_EQ(error["value"], "Ad unit missing");
    EXPECT_EQ(error["version"], 1);
    EXPECT_EQ(error["prefix"], "");
}

TEST_F(AnalyticsEventsTest, StandaloneFlushPointsWriteTheBuffer)
{
    const std::pair<const char*, std::function<void()>> points[] = {
        {"after a won stage is left", AnalyticsEvents::FlushAfterStageLeft},
        {"before the store page opens", AnalyticsEvents::FlushBeforeStorePage},
    };
    for (const auto& [when, flush] : points) {
        SCOPED_TRACE(when);
        AnalyticsEvents::SendRateUs(5);
        // A count of exactly one shows that a rating does not flush by itself and, on the second
        // pass, that the first flush left nothing behind.
        ASSERT_EQ(main->Buffered().size(), 1u);
        flush();
        EXPECT_TRUE(main->Buffered().empty());
        EXPECT_EQ(main->Written().back().name, "rate_us");
    }
}

} // namespace
