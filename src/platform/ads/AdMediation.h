#pragma once

#include "platform/ads/AdInfo.h"
#include "platform/events/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The callbacks of one kind of ad unit. Every event carries the ad-unit identifier first.
struct AdUnitEvents {
    Event<const std::string&, const AdInfo&> OnAdLoaded;
    Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    Event<const std::string&, const AdInfo&> OnAdDisplayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    Event<const std::string&, const AdInfo&> OnAdClicked;
    Event<const std::string&, const AdInfo&> OnAdHidden;
};

struct RewardedAdEvents : AdUnitEvents {
    Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedReward;
};

// The ad-mediation client the game's advertisement wrapper talks to, installed and found through
// Services (SetAdMediation / AdMediation). Callbacks are raised on the main thread, never from
// inside the call that caused them: a client delivers them later (the simulated one from its
// Update), so the caller's own bookkeeping is done before they arrive.
//
// While an advertisement is on screen IsShowing() is true and the runner stops stepping game frames
// (as a phone does when an ad covers the app); the client itself still gets Update every frame.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // The key is a secret of the mediation account: clients never log or echo it.
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    // onInitialized runs (after OnSdkInitialized) once the SDK has started.
    virtual void Initialize(std::function<void(const AdSdkInfo&)> onInitialized = {}) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    // The network's own diagnostics page (the "show.merd" console command).
    virtual void ShowMediationDebugger() = 0;

    // Real (unscaled) seconds since the last call; called every frame, also while paused.
    virtual void Update(float unscaledDeltaTime) = 0;
    virtual bool IsShowing() const = 0;

    // For the full-screen panel drawn while an advertisement shows.
    virtual float RemainingSeconds() const = 0;
    virtual bool CanClose() const = 0;
    // The viewer closes the advertisement before it has finished: hidden, no reward.
    virtual void CloseNow() = 0;

    Event<const AdSdkInfo&> OnSdkInitialized;
    RewardedAdEvents Rewarded;
    AdUnitEvents Interstitial;
};

} // namespace Engine
