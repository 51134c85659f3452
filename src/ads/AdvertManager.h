#pragma once

#include "platform/ads/AdInfo.h"
#include "platform/events/Delegate.h"
#include "platform/events/Event.h"

#include <functional>
#include <string>

namespace Velk::Ads {

// The game's one door to the ad-mediation client. Callers arm the pending callbacks (OnReward,
// OnClose), ask for an advertisement by placement, and the wrapper runs the callbacks when it
// closes. When nothing is ready it raises the waiting screen (OnLoadScreenStateChange) and shows
// the advertisement as soon as a load completes; the player may give up through CloseWaitingAd.
//
// All state is static and outlives scene reloads. Client events arrive on the main thread from the
// client's Update, never inside the call that caused them.
//
// A failure (load or display) normally ends nothing: no callback runs and nothing is reported.
// When the failure hits the advertisement a caller is waiting for or watching, though, the request
// is given up as if the player had closed the waiting screen: the close callback runs and the reward
// is dropped. Otherwise the level flow, whose next stage starts from OnClose, would stall with no
// screen left to close. A load failing while another advertisement is on screen leaves that one alone.
class AdvertManager {
public:
    AdvertManager() = delete;

    inline static constexpr const char* Watched = "watched";
    inline static constexpr const char* Clicked = "clicked";
    inline static constexpr const char* RewardedStatus = "rewarded";
    inline static constexpr const char* Fail = "fail";

    // Ad-unit identifiers, taken from the project settings by StartSdk.
    inline static std::string RewardedAdID;
    inline static std::string InterstitialAdID;
    // "rewarded" or "interstitial"; empty until the first request.
    inline static std::string CurrentAdType;
    inline static std::string CurrentAdPlacement;
    // "watched", "clicked", "rewarded" or "fail"; empty until the first client event.
    inline static std::string CurrentAdStatus;

    // Pending reward callbacks; the record passed is always empty and callers ignore it.
    inline static Engine::Delegate<void(const Engine::AdReward&)> OnReward;
    // What to do when the next advertisement finishes loading (armed by the waiting screen).
    inline static Engine::Delegate<void()> OnLoad;
    inline static Engine::Delegate<void()> OnClose;
    // true shows the waiting screen, false hides it.
    inline static Engine::Event<bool> OnLoadScreenStateChange;

    // The device reports the internet reachable, by any network kind.
    static bool isConnect();

    // Once per process, from the boot scene: hooks the client's events, hands it the SDK key and
    // starts it.
    static void StartSdk();
    static void InitRewardAd();
    static void InitInterstitial();
    static void ShowRewardAd(const std::string& placement);
    static void ShowInterstitial(const std::string& placement);
    // "success" when a rewarded or an interstitial advertisement is ready for adId, else "not_available".
    static std::string AdStatus(const std::string& adId);
    // The waiting screen's close button.
    static void CloseWaitingAd();
    static void LoadWaitedAd();
    static void CallToCloseAd();

    // Drops the pending close and reward callbacks. Run at every scene change: a callback armed
    // by a scene that has gone would otherwise act on the new one (or on objects freed with the old).
    static void ForgetSceneCallbacks();

    // Start-up state again, listeners and pending callbacks included (tests).
    static void Reset();

private:
    enum class Request { None, Waiting, Shown };

    static void LoadedEvent(const std::string& adId);
    static void LoadFailedEvent(const std::string& adId, int error);
    static void FailedToDisplayEvent(const std::string& adId, int error);
    static void DisplayedEvent(const std::string& adId);
    static void ClickedEvent(const std::string& adId);
    static void HiddenEvent(const std::string& adId);
    static void RewardReceived(const std::string& adId);
    static void GiveUpRequest();
    // Shows the ad now when it is ready; otherwise puts up the waiting screen, asks for a load of
    // the wanted kind (`load`) and tries again (`retry`) once the client has loaded something.
    static void ShowOrWait(const std::string& type, const std::string& placement, bool ready,
                           const std::function<void()>& show, std::function<void()> retry, void (*load)());

    inline static Request request_ = Request::None;
};

} // namespace Velk::Ads
