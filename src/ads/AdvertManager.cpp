#include "ads/AdvertManager.h"

#include "ads/AnalyticsEvents.h"

#include "platform/ads/AdMediation.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"

namespace Velk::Ads {

namespace {

Engine::AdMediation& Client() { return Engine::Services::AdMediation(); }

// Taken out before it runs, so a callback that arms a new one for a later advertisement keeps it.
template <class D>
D Take(D& pending)
{
    D taken = pending;
    pending.Clear();
    return taken;
}

void LogFailure(const std::string& adId, int error) { Engine::Debug::Log(adId + " with: " + std::to_string(error)); }

} // namespace

bool AdvertManager::isConnect()
{
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

void AdvertManager::StartSdk()
{
    auto& client = Client();
    const auto& ads = Engine::ProjectSettings::Current().ads;
    RewardedAdID = ads.rewardedAdUnit;
    InterstitialAdID = ads.interstitialAdUnit;

    client.OnSdkInitialized.AddListener([](const Engine::AdSdkInfo&) {
        Engine::Debug::Log("Ads SDK initialized");
        InitRewardAd();
    });

    auto loaded = [](const std::string& id, const Engine::AdInfo&) { LoadedEvent(id); };
    auto loadFailed = [](const std::string& id, const Engine::AdErrorInfo& e) { LoadFailedEvent(id, e.Code()); };
    auto displayFailed = [](const std::string& id, const Engine::AdErrorInfo& e, const Engine::AdInfo&) {
        FailedToDisplayEvent(id, e.Code());
    };
    auto displayed = [](const std::string& id, const Engine::AdInfo&) { DisplayedEvent(id); };
    auto clicked = [](const std::string& id, const Engine::AdInfo&) { ClickedEvent(id); };
    auto hidden = [](const std::string& id, const Engine::AdInfo&) { HiddenEvent(id); };
    for (Engine::AdUnitEvents* unit : {static_cast<Engine::AdUnitEvents*>(&client.Rewarded), &client.Interstitial}) {
        unit->OnAdLoaded.AddListener(loaded);
        unit->OnAdLoadFailed.AddListener(loadFailed);
        // Both kinds: a display failure is about the advertisement just asked for, whichever kind.
        unit->OnAdDisplayFailed.AddListener(displayFailed);
        unit->OnAdDisplayed.AddListener(displayed);
        unit->OnAdClicked.AddListener(clicked);
        unit->OnAdHidden.AddListener(hidden);
    }
    client.Rewarded.OnAdReceivedReward.AddListener(
        [](const std::string& id, const Engine::AdReward&, const Engine::AdInfo&) { RewardReceived(id); });

    Engine::SceneManager::sceneUnloaded().push_back([] { ForgetSceneCallbacks(); });

    client.SetSdkKey(ads.sdkKey);
    client.Initialize();
}

void AdvertManager::ForgetSceneCallbacks()
{
    OnReward.Clear();
    OnClose.Clear();
}

void AdvertManager::InitRewardAd()
{
    if (!Client().IsRewardedAdReady(RewardedAdID)) Client().LoadRewardedAd(RewardedAdID);
}

void AdvertManager::InitInterstitial()
{
    if (!Client().IsInterstitialReady(InterstitialAdID)) Client().LoadInterstitial(InterstitialAdID);
}

void AdvertManager::ShowRewardAd(const std::string& placement)
{
    ShowOrWait(AnalyticsEvents::Rewarded, placement, Client().IsRewardedAdReady(RewardedAdID),
               [&placement] { Client().ShowRewardedAd(RewardedAdID, placement); }, [placement] { ShowRewardAd(placement); },
               &InitRewardAd);
}

void AdvertManager::ShowInterstitial(const std::string& placement)
{
    ShowOrWait(AnalyticsEvents::Interstitial, placement, Client().IsInterstitialReady(InterstitialAdID),
               [&placement] { Client().ShowInterstitial(InterstitialAdID, placement); },
               [placement] { ShowInterstitial(placement); }, &InitInterstitial);
}

void AdvertManager::ShowOrWait(const std::string& type, const std::string& placement, bool ready,
                               const std::function<void()>& show, std::function<void()> retry, void (*load)())
{
    CurrentAdType = type;
    CurrentAdPlacement = placement;
    if (ready) {
        request_ = Request::Shown;
        show();
        AnalyticsEvents::SendVideoAdsStarted(CurrentAdType, placement, isConnect());
        return;
    }
    // The screen waits for whichever load the client completes next. One of the wanted kind is
    // asked for unless it is already on its way: with nothing loading, the wait would never end
    // (and the stage after an interstitial never start) unless the player closed the screen.
    request_ = Request::Waiting;
    OnLoadScreenStateChange.Invoke(true);
    OnLoad = [retry = std::move(retry)] {
        LoadWaitedAd();
        retry();
    };
    load();
}

std::string AdvertManager::AdStatus(const std::string& adId)
{
    return Client().IsRewardedAdReady(adId) || Client().IsInterstitialReady(adId) ? "success" : "not_available";
}

void AdvertManager::CloseWaitingAd()
{
    OnLoadScreenStateChange.Invoke(false);
    GiveUpRequest();
}

void AdvertManager::GiveUpRequest()
{
    request_ = Request::None;
    auto close = Take(OnClose);
    OnLoad.Clear();
    OnReward.Clear();
    close.Invoke();
}

void AdvertManager::LoadWaitedAd()
{
    AnalyticsEvents::SendVideoAdsAvailable(CurrentAdType, CurrentAdPlacement, "waited", isConnect());
}

void AdvertManager::CallToCloseAd()
{
    OnLoadScreenStateChange.Invoke(false);
    if (CurrentAdStatus == Fail) {
        if (request_ != Request::None) GiveUpRequest();
        return;
    }
    request_ = Request::None;
    Engine::Debug::Log("Ad status: " + CurrentAdStatus);
    if (CurrentAdStatus == RewardedStatus) CurrentAdStatus = Watched;
    // Both are taken before either runs: what the close callback arms belongs to the next advertisement.
    auto close = Take(OnClose);
    auto reward = Take(OnReward);
    close.Invoke();
    reward.Invoke(Engine::AdReward{});
    AnalyticsEvents::SendVideoAdsWatch(CurrentAdType, CurrentAdPlacement, CurrentAdStatus, isConnect());
    if (CurrentAdType == AnalyticsEvents::Rewarded) InitRewardAd();
}

void AdvertManager::LoadedEvent(const std::string& adId)
{
    Engine::Debug::Log("Load:" + adId);
    // Cleared after the run on purpose: when the advertisement that loaded was of the other kind, the
    // run re-arms the wait and this clears it, so no further automatic attempt follows.
    if (OnLoad) OnLoad.Invoke();
    OnLoad.Clear();
}

void AdvertManager::LoadFailedEvent(const std::string& adId, int error)
{
    LogFailure(adId, error);
    // The advertisement on screen loaded long ago; a preload failing meanwhile says nothing about it.
    if (request_ == Request::Shown) return;
    CurrentAdStatus = Fail;
    CallToCloseAd();
}

void AdvertManager::FailedToDisplayEvent(const std::string& adId, int error)
{
    LogFailure(adId, error);
    CurrentAdStatus = Fail;
    CallToCloseAd();
}

void AdvertManager::DisplayedEvent(const std::string& adId)
{
    Engine::Debug::Log("Show:" + adId);
    CurrentAdStatus = Watched;
}

void AdvertManager::ClickedEvent(const std::string&) { CurrentAdStatus = Clicked; }

void AdvertManager::HiddenEvent(const std::string&) { CallToCloseAd(); }

void AdvertManager::RewardReceived(const std::string& adId)
{
    Engine::Debug::Log("Revive reward by: " + adId);
    if (CurrentAdStatus != Clicked) CurrentAdStatus = RewardedStatus;
}

void AdvertManager::Reset()
{
    RewardedAdID.clear();
    InterstitialAdID.clear();
    CurrentAdType.clear();
    CurrentAdPlacement.clear();
    CurrentAdStatus.clear();
    OnReward.Clear();
    OnLoad.Clear();
    OnClose.Clear();
    OnLoadScreenStateChange.RemoveAllListeners();
    request_ = Request::None;
}

} // namespace Velk::Ads
