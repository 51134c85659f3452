#include "ads/AdvertManager.h"
#include "platform/core/SceneManager.h"
#include "ads/AnalyticsEvents.h"

#include "support/EngineFixture.h"

#include "platform/ads/AdMediation.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Debug.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::AdSimulationSettings;
using Outcome = Engine::AdSimulationSettings::Outcome;
using Velk::Ads::AdvertManager;
using Journal = std::vector<std::string>;

// Drives the wrapper over the simulated network. Callbacks, the waiting screen and analytics
// events all land in one journal, in the order they happened.
class AdvertManagerTest : public Engine::Testing::EngineFixture {
protected:
    AdvertManagerTest()
    {
        Engine::Services::SetAnalytics(analytics);
        AdvertManager::OnLoadScreenStateChange.AddListener([this](bool shown) { Note(shown ? "screen up" : "screen down"); });
    }

    // A started SDK; with the defaults here loads take a second and always fill.
    void Start() { Start(Quick()); }
    void Start(AdSimulationSettings settings)
    {
        network = std::make_shared<Engine::SimulatedAdNetwork>(settings);
        // As the runner wires it: the network fails loads while the device is offline.
        network->reachability = [] { return Velk::Ads::AdvertManager::isConnect(); };
        Engine::Services::SetAdMediation(network);
        AdvertManager::StartSdk();
    }
    static AdSimulationSettings Quick(Outcome outcome = Outcome::Watch)
    {
        AdSimulationSettings s;
        s.loadDelay = 1.0f;
        s.fill = 1.0f;
        s.duration = 3.0f;
        s.outcome = outcome;
        return s;
    }
    // Real time passes for the client and the game alike, as the runner does it.
    void Advance(float seconds, float dt = 0.1f)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            network->Update(dt);
            Step(1, dt);
        }
    }
    // Started, with the rewarded unit loaded and, when asked, the interstitial too.
    void StartReady(AdSimulationSettings settings, bool interstitial)
    {
        Start(settings);
        if (interstitial) AdvertManager::InitInterstitial();
        Advance(1.5f);
        ASSERT_TRUE(network->IsRewardedAdReady(AdvertManager::RewardedAdID));
        ASSERT_EQ(network->IsInterstitialReady(AdvertManager::InterstitialAdID), interstitial);
        Take();
    }

    void ArmCallbacks()
    {
        AdvertManager::OnClose = [this] { Note("close"); };
        AdvertManager::OnReward = [this](const Engine::AdReward&) { Note("reward"); };
    }

    void Note(const std::string& what)
    {
        Sync();
        journal.push_back(what);
    }
    // Analytics lines as "event:result"; the payload's other facts are checked once, below.
    void Sync()
    {
        const auto& events = analytics->Buffered();
        for (; seen < events.size(); ++seen)
            journal.push_back(events[seen].name + ":" + Engine::ToJson(events[seen].params)["result"].get<std::string>());
    }
    Journal Take()
    {
        Sync();
        Journal out;
        out.swap(journal);
        return out;
    }
    bool RewardedLoading() const
    {
        for (const auto& line : network->DescribeUnits())
            if (line == "rewarded " + AdvertManager::RewardedAdID + ": loading") return true;
        return false;
    }

    std::shared_ptr<Engine::AnalyticsClient> analytics = std::make_shared<Engine::AnalyticsClient>();
    std::shared_ptr<Engine::SimulatedAdNetwork> network;
    std::size_t seen = 0;
    Journal journal;
};

TEST_F(AdvertManagerTest, ReadyAdvertisementEndsInTheOrderTheGameReliesOn)
{
    struct Case {
        const char* name;
        bool rewarded;
        Outcome outcome;
        Journal afterClose;
        const char* status;
    };
    // A rewarded advertisement closed early still pays: only a failure withholds the reward.
    const Case cases[] = {
        {"rewarded watched", true, Outcome::Watch, {"screen down", "close", "reward", "video_ads_watch:watched"}, "watched"},
        {"rewarded clicked", true, Outcome::Click, {"screen down", "close", "reward", "video_ads_watch:clicked"}, "clicked"},
        {"rewarded closed early", true, Outcome::Close, {"screen down", "close", "reward", "video_ads_watch:watched"}, "watched"},
        {"rewarded not displayed", true, Outcome::Fail, {"screen down", "close"}, "fail"},
        {"interstitial watched", false, Outcome::Watch, {"screen down", "close", "reward", "video_ads_watch:watched"}, "watched"},
        {"interstitial clicked", false, Outcome::Click, {"screen down", "close", "reward", "video_ads_watch:clicked"}, "clicked"},
        {"interstitial not displayed", false, Outcome::Fail, {"screen down", "close"}, "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartReady(Quick(c.outcome), !c.rewarded);
        ArmCallbacks();
        if (c.rewarded) AdvertManager::ShowRewardAd(Velk::Ads::AnalyticsEvents::Placement::CallHpUpgrade);
        else AdvertManager::ShowInterstitial(Velk::Ads::AnalyticsEvents::Placement::OnEndStageInterstitial);
        EXPECT_EQ(Take(), Journal{"video_ads_started:start"});

        Advance(4.0f);
        EXPECT_EQ(Take(), c.afterClose);
        EXPECT_EQ(AdvertManager::CurrentAdStatus, c.status);
        EXPECT_FALSE(AdvertManager::OnClose);
        EXPECT_FALSE(AdvertManager::OnReward);
        // Only a rewarded advertisement that closed asks for its successor.
        EXPECT_EQ(RewardedLoading(), c.rewarded && c.outcome != Outcome::Fail);
        EXPECT_FALSE(network->IsShowing());
    }
}

TEST_F(AdvertManagerTest, ASceneChangeDropsTheCallbacksTheOldSceneArmed)
{
    StartReady(Quick(), true);
    Engine::SceneManager::Configure({"Boot", "Game"}, [](Engine::Scene&, int) {});
    ArmCallbacks();
    AdvertManager::ShowInterstitial(Velk::Ads::AnalyticsEvents::Placement::OnEndStageInterstitial);
    Take();
    // The old scene's level flow asked for the advertisement, then the game scene was reloaded.
    Engine::SceneManager::LoadNow(*scene, 1);
    Advance(4.0f);
    EXPECT_EQ(Take(), (Journal{"screen down", "video_ads_watch:watched"})) << "no close or reward reached the new scene";
    Engine::SceneManager::Reset();
}

TEST_F(AdvertManagerTest, ReportsNameTheKindPlacementAndConnection)
{
    StartReady(Quick(), true);
    AdvertManager::ShowInterstitial("on_end_stage_interstitial");
    Advance(4.0f);
    AdvertManager::ShowRewardAd("unlock_skin_ads");
    Advance(4.0f);

    std::vector<std::string> lines;
    for (const auto& e : analytics->Buffered()) lines.push_back(e.name + " " + Engine::ToJson(e.params).dump());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(video_ads_started {"ad_type":"interstitial","placement":"on_end_stage_interstitial","result":"start","connection":true})",
                         R"(video_ads_watch {"ad_type":"interstitial","placement":"on_end_stage_interstitial","result":"watched","connection":true})",
                         R"(video_ads_started {"ad_type":"rewarded","placement":"unlock_skin_ads","result":"start","connection":true})",
                         R"(video_ads_watch {"ad_type":"rewarded","placement":"unlock_skin_ads","result":"watched","connection":true})",
                     }));
}

TEST_F(AdvertManagerTest, NothingReadyWaitsAndShowsTheAdvertisementOnceItLoads)
{
    Start(); // the rewarded load asked for at SDK start is a second away
    Advance(0.1f);
    ArmCallbacks();
    AdvertManager::ShowRewardAd("call_more_unit");
    EXPECT_EQ(Take(), Journal{"screen up"});
    EXPECT_TRUE(AdvertManager::OnLoad);

    Advance(1.2f);
    EXPECT_EQ(Take(), (Journal{"video_ads_available:waited", "video_ads_started:start"}));
    EXPECT_TRUE(network->IsShowing());
    EXPECT_FALSE(AdvertManager::OnLoad);

    Advance(4.0f);
    EXPECT_EQ(Take(), (Journal{"screen down", "close", "reward", "video_ads_watch:watched"}));
}

TEST_F(AdvertManagerTest, AnInterstitialLoadingFirstLeavesTheScreenUpWithNoFurtherAttempt)
{
    AdSimulationSettings slow = Quick();
    slow.loadDelay = 5.0f;
    Start(slow);
    Advance(0.1f); // rewarded load asked for, due in 5 s
    network->SetSettings(Quick());
    AdvertManager::InitInterstitial(); // due in 1 s
    ArmCallbacks();
    AdvertManager::ShowRewardAd("call_dp_upgrade");

    Advance(1.5f);
    EXPECT_EQ(Take(), (Journal{"screen up", "video_ads_available:waited", "screen up"}));
    EXPECT_FALSE(AdvertManager::OnLoad);

    Advance(5.0f);
    EXPECT_TRUE(network->IsRewardedAdReady(AdvertManager::RewardedAdID));
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Take(), Journal{});

    AdvertManager::CloseWaitingAd();
    EXPECT_EQ(Take(), (Journal{"screen down", "close"}));
}

TEST_F(AdvertManagerTest, ClosingTheWaitingScreenRunsTheCloseCallbackAndForfeitsTheReward)
{
    Start();
    Advance(0.1f);
    ArmCallbacks();
    AdvertManager::ShowRewardAd("more_money_on_end_stage");
    AdvertManager::CloseWaitingAd();
    EXPECT_EQ(Take(), (Journal{"screen up", "screen down", "close"}));
    EXPECT_FALSE(AdvertManager::OnReward);
    EXPECT_FALSE(AdvertManager::OnLoad);

    // The advertisement that arrives later is not shown to a player who stopped waiting.
    Advance(2.0f);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(AdvertManagerTest, PendingCallbacksRunOnceAndThoseArmedWhileClosingWaitForTheirOwnAdvertisement)
{
    StartReady(Quick(), false);
    // Upgrade offers add to the pending rewards instead of replacing them.
    AdvertManager::OnReward += [this](const Engine::AdReward&) { Note("reward 1"); };
    AdvertManager::OnReward += [this](const Engine::AdReward& r) { Note("reward 2 of " + std::to_string(r.amount)); };
    AdvertManager::OnClose = [this] {
        Note("close 1");
        AdvertManager::OnClose = [this] { Note("close 2"); };
        AdvertManager::OnReward += [this](const Engine::AdReward&) { Note("reward 3"); };
    };
    AdvertManager::ShowRewardAd("call_more_unit");
    Advance(4.0f);
    EXPECT_EQ(Take(), (Journal{"video_ads_started:start", "screen down", "close 1", "reward 1", "reward 2 of 0", "video_ads_watch:watched"}));
    EXPECT_TRUE(AdvertManager::OnClose);
    EXPECT_TRUE(AdvertManager::OnReward);

    Advance(1.5f); // the successor loads
    AdvertManager::ShowRewardAd("call_more_unit");
    Advance(4.0f);
    EXPECT_EQ(Take(), (Journal{"video_ads_started:start", "screen down", "close 2", "reward 3", "video_ads_watch:watched"}));

    AdvertManager::CallToCloseAd();
    EXPECT_EQ(Take(), (Journal{"screen down", "video_ads_watch:watched"}));
}

TEST_F(AdvertManagerTest, FailuresEndOnlyTheRequestTheyConcern)
{
    // Offline: the load asked for at SDK start fails while nobody waits, which costs nothing.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(AdvertManager::isConnect());
    Start();
    Advance(1.5f);
    EXPECT_EQ(AdvertManager::CurrentAdStatus, "fail");
    ArmCallbacks();
    EXPECT_EQ(Take(), Journal{"screen down"});

    // A load failing while the player waits gives the wait up instead of hiding the screen on a
    // request that could then never close.
    AdvertManager::ShowInterstitial("on_end_stage_interstitial");
    AdvertManager::InitInterstitial();
    Advance(1.5f);
    EXPECT_EQ(Take(), (Journal{"screen up", "screen down", "close"}));
    EXPECT_FALSE(AdvertManager::OnReward);
    EXPECT_FALSE(AdvertManager::OnLoad);

    // Back online: a preload of another unit failing while an interstitial is on screen leaves it alone.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    AdvertManager::InitInterstitial();
    Advance(1.5f);
    ASSERT_TRUE(network->IsInterstitialReady(AdvertManager::InterstitialAdID));
    AdSimulationSettings empty = Quick();
    empty.fill = 0.0f;
    network->SetSettings(empty);
    AdvertManager::OnClose = [this] { Note("close"); };
    AdvertManager::ShowInterstitial("on_end_stage_interstitial");
    network->LoadRewardedAd("another-unit");
    Advance(4.0f);
    EXPECT_EQ(Take(), (Journal{"video_ads_started:start", "screen down", "close", "video_ads_watch:watched"}));
}

TEST_F(AdvertManagerTest, AdStatusAsksPerIdentifier)
{
    Start();
    Advance(0.1f); // the rewarded load asked for at SDK start, due in 1 s
    AdSimulationSettings quicker = Quick();
    quicker.loadDelay = 0.5f;
    network->SetSettings(quicker);
    AdvertManager::InitInterstitial();
    Advance(0.7f);
    ASSERT_TRUE(network->IsInterstitialReady(AdvertManager::InterstitialAdID));
    ASSERT_FALSE(network->IsRewardedAdReady(AdvertManager::RewardedAdID));
    EXPECT_EQ(AdvertManager::AdStatus(AdvertManager::RewardedAdID), "not_available");
    EXPECT_EQ(AdvertManager::AdStatus(AdvertManager::InterstitialAdID), "success");
    Advance(0.5f);
    EXPECT_EQ(AdvertManager::AdStatus(AdvertManager::RewardedAdID), "success");
}

TEST_F(AdvertManagerTest, StartSdkTakesTheBuildSettingsAndNeverLogsTheKey)
{
    Engine::LogCapture log;
    Start();
    Advance(0.1f);
    const auto& ads = Engine::ProjectSettings::Current().ads;
    EXPECT_EQ(AdvertManager::RewardedAdID, ads.rewardedAdUnit);
    EXPECT_EQ(AdvertManager::InterstitialAdID, ads.interstitialAdUnit);
    EXPECT_TRUE(network->HasSdkKey());
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_TRUE(RewardedLoading());
    ASSERT_FALSE(ads.sdkKey.empty());
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(ads.sdkKey), std::string::npos) << entry.message;
}

} // namespace
