/*
 * Plays levels through the shipped game scene and checks how stages, stored counters, analytics
 * events and advertisements follow one another. Offline tests win or lose by console command and
 * move on with NextButton. Online tests put a simulated advertisement between the score menu and
 * the next stage, in working, slow and broken forms. A completed or lost level loads the scene
 * again, so Flow() has to be asked for anew after it and not kept as a plain pointer.
 */
#include "GameSceneFixture.h"

#include "balance/StageSetting.h"
#include "core/MovementSystem.h"
#include "core/Ship.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/ScoreMenu.h"

#include <algorithm>

namespace Velk::Testing {
namespace {

using Names = std::vector<std::string>;

// Keeps the names found in wanted, in their first order and with repeats, so a test can compare
// the sequence of a few events and ignore the rest.
Names Only(const Names& all, const Names& wanted)
{
    Names out;
    for (const auto& n : all)
        if (std::find(wanted.begin(), wanted.end(), n) != wanted.end()) out.push_back(n);
    return out;
}

const Names kFlow = {"level_start", "stage_start", "stage_finish", "level_finish"};

class OfflineLevelFlowTest : public GameSceneFixture {
protected:
    OfflineLevelFlowTest() : GameSceneFixture(false) {}

    // Wins the running stage from the console and continues from the score menu.
    void WinStage()
    {
        // A failed ASSERT here leaves WinStage only; the calling test goes on to its own checks.
        ASSERT_TRUE(Type("call.win").ok);
        // Polls frame by frame, for at most 5 s or 300 frames, until the button can be pressed.
        PressWhenReady("NextButton");
        Frames(2);
    }
};

TEST_F(OfflineLevelFlowTest, TheStartScreenWaitsWithEveryShipLocked)
{
    ASSERT_NE(Flow(), nullptr) << "the boot scene loaded the game scene";
    // Half a second passes without input, so a game that started by itself would show here.
    Frames(30);
    EXPECT_TRUE(Core::MovementSystem::GlobalLock);
    EXPECT_TRUE(Engine::PressCommand::CanPress("PlayButton"));
    // Stored gives -1 for a key that is not in the store, so no level start has been counted yet.
    EXPECT_EQ(Stored("LevelStartCountAllTime"), -1);
    EXPECT_TRUE(MainEvents().empty());
}

TEST_F(OfflineLevelFlowTest, AWonLevelAdvancesTheCounterByOneAndReloadsTheGame)
{
    // The Ref turns false once its object is destroyed, which is how the reload is noticed further
    // down.
    const Engine::Ref<Balance::LevelManager> first(Flow());
    Press("PlayButton");
    Frames(2);
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
    ASSERT_NE(StageGenerator(), nullptr);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0);

    // Stage ids run from 0 to 4. Four wins move the id from 0 to 4 within one loaded scene, and
    // the fifth, below, completes the level.
    for (int stage = 0; stage < 4; ++stage) {
        WinStage();
        ASSERT_EQ(Flow(), first.get()) << "no reload before the fifth stage";
        EXPECT_EQ(StageGenerator()->CurrentStageId, stage + 1);
        EXPECT_FALSE(Core::MovementSystem::GlobalLock) << "the next stage plays";
    }
    EXPECT_EQ(Stored("Level"), -1) << "not before the level is complete";
    WinStage();
    Frames(2);

    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_FALSE(first) << "the game scene was not loaded afresh";
    EXPECT_NE(Flow(), nullptr);
    EXPECT_TRUE(Engine::PressCommand::CanPress("PlayButton")) << "the next level starts from the start screen";
    // The counters are kept in the settings store and so outlive the reload: one level started,
    // five stages started.
    EXPECT_EQ(Stored("LevelStartCountAllTime"), 1);
    EXPECT_EQ(Stored("StageStartCountAllTime"), 5);
    EXPECT_EQ(Only(MainEvents(), kFlow),
              (Names{"level_start", "stage_start", "stage_finish", "stage_start", "stage_finish", "stage_start", "stage_finish",
                     "stage_start", "stage_finish", "stage_start", "stage_finish", "level_finish"}));
    const Engine::AnalyticsEvent* finish = LastMain("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(Engine::ToJson(finish->params)["result"], "win");
    EXPECT_EQ(Engine::ToJson(finish->params)["progress"], 100);

    // The next level is the authored second one.
    Press("PlayButton");
    Frames(2);
    EXPECT_EQ(StageGenerator()->CurrentLevelId, 1);
    EXPECT_EQ(Stored("Level"), 1);
}

TEST_F(OfflineLevelFlowTest, ALostStageReloadsTheSameLevel)
{
    // Held by reference: the new scene's flow may be allocated where the old one was.
    const Engine::Ref<Balance::LevelManager> first(Flow());
    Press("PlayButton");
    Frames(2);
    // One stage is won first, so the loss falls on stage id 1. That makes the last check
    // meaningful: a reload has to put the id back to 0.
    WinStage();
    ASSERT_TRUE(Type("call.lose").ok);
    // Three seconds, or 180 frames, give the defeat time to bring up its menu and stop the clock.
    Seconds(3.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the defeat freezes the game behind the menu";
    Press("NextButton");
    Frames(2);

    EXPECT_FALSE(first) << "the game scene was not loaded afresh";
    EXPECT_NE(Flow(), nullptr);
    EXPECT_EQ(Stored("Level"), -1) << "a lost level leaves the counter alone";
    // The time scale has to be back at 1, or the newly loaded scene would stand still.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    const Engine::AnalyticsEvent* finish = LastMain("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(Engine::ToJson(finish->params)["result"], "lose");
    EXPECT_EQ(Engine::ToJson(finish->params)["progress"], 25) << "lost on the second stage";
    Press("PlayButton");
    Frames(2);
    EXPECT_EQ(StageGenerator()->CurrentLevelId, 0);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0);
}

TEST_F(OfflineLevelFlowTest, ThePlayersDefeatShowsTheLoseScreen)
{
    Press("PlayButton");
    Frames(2);
    Core::Ship* player = Balance::LevelManager::Player();
    ASSERT_NE(player, nullptr);
    // Disabling the ship replaces the console's lose command: the lose screen has to follow from
    // the ship itself going out of play.
    player->Disable();
    Seconds(3.0f);
    UI::ScoreMenu* menu = Flow()->menu.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu->Lose);
    EXPECT_TRUE(Engine::PressCommand::CanPress("NextButton"));
}

TEST_F(OfflineLevelFlowTest, TheStoredCounterPicksTheLevelAndOnlyLaterStagesRaiseTheNextStageEvent)
{
    // The counter changes after the scene has loaded, so the level must be picked from the store
    // when play starts and not before.
    settings->SetInt("Level", 7);
    int nextStageEvents = 0;
    Flow()->OnGameStart.AddListener([&] { ++nextStageEvents; });
    Press("PlayButton");
    Frames(2);
    EXPECT_EQ(StageGenerator()->CurrentLevelId, 2) << "the authored levels repeat in a loop";
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0);
    // The first stage of a level starts without this event. It is raised from the second stage on,
    // hence 0 here and 1 after the win.
    EXPECT_EQ(nextStageEvents, 0);
    WinStage();
    EXPECT_EQ(nextStageEvents, 1);
    EXPECT_EQ(Flow()->menu->stage, 1);
}

// Uses the fixture's defaults: online, each request filled after 0.5 s, and a 2 s advertisement
// watched to its end.
class OnlineLevelFlowTest : public GameSceneFixture {};

TEST_F(OnlineLevelFlowTest, TheNextStageWaitsForTheInterstitialToClose)
{
    Press("PlayButton");
    Frames(2);
    ASSERT_TRUE(Type("call.win").ok);
    PressWhenReady("NextButton");
    Frames(2);
    ASSERT_TRUE(network->IsShowing()) << "the end-of-stage interstitial was ready and is up";
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0);
    // The advertisement lasts 2 s, so 3 s carry the game past its close. The game loop is paused
    // meanwhile, but Frames updates the network separately, so the advertisement can still end.
    Seconds(3.0f);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(StageGenerator()->CurrentStageId, 1) << "its close started the next stage";
    // The two video events must lie between stage_finish and the second stage_start, which shows
    // that the next stage waited for the advertisement.
    EXPECT_EQ(Only(MainEvents(), {"stage_finish", "video_ads_available", "video_ads_started", "stage_start"}),
              (Names{"stage_start", "stage_finish", "video_ads_available", "video_ads_started", "stage_start"}));
}

// Loads take a minute: every advertisement request meets the waiting screen.
class SlowAdsLevelFlowTest : public GameSceneFixture {
protected:
    SlowAdsLevelFlowTest() : GameSceneFixture(true, Engine::AdSimulationSettings::Outcome::Watch, 1.0f, 60.0f) {}
};

TEST_F(SlowAdsLevelFlowTest, ClosingTheWaitingScreenStartsTheNextStageWithoutTheAdvertisement)
{
    Press("PlayButton");
    Frames(2);
    ASSERT_TRUE(Type("call.win").ok);
    PressWhenReady("NextButton");
    Frames(2);
    ASSERT_FALSE(network->IsShowing());
    EXPECT_EQ(StageGenerator()->CurrentStageId, 0) << "the next stage waits for the advertisement";
    Press("AdWaiting/CloseButton");
    Frames(2);
    EXPECT_EQ(StageGenerator()->CurrentStageId, 1);
    EXPECT_FALSE(Engine::PressCommand::CanPress("AdWaiting/CloseButton"));
}

TEST_F(OnlineLevelFlowTest, ABonusTakenOnTheMenuSkipsTheInterstitial)
{
    Press("PlayButton");
    Frames(2);
    ASSERT_TRUE(Type("call.win").ok);
    PressWhenReady("NextButton");
    // The first stage goes the usual way, with its interstitial running out in these 3 s. The
    // bonus is taken on the second visit to the menu.
    Seconds(3.0f);
    ASSERT_EQ(StageGenerator()->CurrentStageId, 1);
    ASSERT_TRUE(Type("call.win").ok);
    // Back on the menu after stage 2; the extra-unit deal always plays a rewarded advertisement.
    PressWhenReady("MoreUnit");
    // Long enough for the 2 s rewarded advertisement to play out. With the bonus marked as taken,
    // NextButton must not bring up another one.
    Seconds(3.0f);
    ASSERT_TRUE(Flow()->menu->isGetBonus);
    PressWhenReady("NextButton");
    Frames(2);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(StageGenerator()->CurrentStageId, 2) << "started at once";
}

// One way for an advertisement to go wrong. The name labels the test run; outcome and fill are
// handed to the simulated network.
struct BrokenAd {
    const char* name;
    Engine::AdSimulationSettings::Outcome outcome;
    float fill;
};

class BrokenInterstitialTest : public GameSceneFixture, public ::testing::WithParamInterface<BrokenAd> {
protected:
    // GetParam can be used this early because gtest sets the parameter before it builds the
    // fixture.
    BrokenInterstitialTest() : GameSceneFixture(true, GetParam().outcome, GetParam().fill) {}
};

TEST_P(BrokenInterstitialTest, TheNextStageStillStarts)
{
    Press("PlayButton");
    Frames(2);
    ASSERT_TRUE(Type("call.win").ok);
    PressWhenReady("NextButton");
    Frames(2);
    // With a fill of 0 nothing can be shown, so the waiting screen is required. The other two
    // cases do get an advertisement, so nothing is demanded of them here.
    if (GetParam().fill == 0.0f) {
        EXPECT_TRUE(Engine::PressCommand::CanPress("AdWaiting/CloseButton")) << "the waiting screen is up";
    }
    // Nothing is pressed in these 6 s: the waiting screen has to give up by itself, and a failed
    // or closed advertisement has to let the stage start.
    Seconds(6.0f);
    EXPECT_FALSE(Engine::PressCommand::CanPress("AdWaiting/CloseButton")) << "and down again";
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(StageGenerator()->CurrentStageId, 1);
    EXPECT_FALSE(Core::MovementSystem::GlobalLock);
    EXPECT_NE(LastMain("video_ads_available"), nullptr) << "the request is reported whatever became of it";
}

// The last argument names each run after its struct, so a failure ends in /NeverLoads and not in a
// bare index. gtest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Outcomes, BrokenInterstitialTest,
                         ::testing::Values(BrokenAd{"NeverLoads", Engine::AdSimulationSettings::Outcome::Watch, 0.0f},
                                           BrokenAd{"FailsToShow", Engine::AdSimulationSettings::Outcome::Fail, 1.0f},
                                           BrokenAd{"ClosedEarly", Engine::AdSimulationSettings::Outcome::Close, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velk::Testing
