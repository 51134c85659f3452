#pragma once

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdSimulationSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Engine {

// An ad network that exists only in this process, for the headless runner, the window without a
// real SDK, and tests.
//
// Initialisation completes on the next Update. A load completes `loadDelay` seconds of Update
// time after it was asked for: it fails with NetworkError when `reachability` says the internet is
// unreachable, with NotInitialized before Initialize has completed, with NoFill when the fill draw
// misses, and otherwise makes the unit ready. One load per unit at a time; asking again while it
// loads or is ready changes nothing. Showing a unit that is not ready fails to display; showing a
// ready one uses up its readiness (a new load must be asked for), raises displayed, keeps
// IsShowing() for `duration` seconds and then ends as the settings' outcome says.
//
// The fill draws come from a generator of the network's own, seeded at construction, so ad outcomes
// neither disturb nor depend on the game's shared Random sequence, and a seeded run replays both.
class SimulatedAdNetwork : public AdMediation {
public:
    static constexpr std::uint32_t kDefaultSeed = 0xAD5EEDu;

    explicit SimulatedAdNetwork(AdSimulationSettings settings = {}, std::uint32_t seed = kDefaultSeed);

    // Whether the internet is reachable right now; the runner points it at the application's
    // reachability (and --offline at false). Reachable until told otherwise.
    std::function<bool()> reachability;

    const AdSimulationSettings& settings() const { return settings_; }
    void SetSettings(const AdSimulationSettings& settings) { settings_ = settings; }

    void SetSdkKey(std::string_view key) override;
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override { return consent_; }
    void Initialize(std::function<void(const AdSdkInfo&)> onInitialized = {}) override;
    bool IsInitialized() const override { return initialized_; }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(Kind::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(rewarded_, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override
    {
        Show(Kind::Rewarded, adUnitId, placement);
    }
    void LoadInterstitial(const std::string& adUnitId) override { Load(Kind::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(interstitial_, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override
    {
        Show(Kind::Interstitial, adUnitId, placement);
    }

    void ShowMediationDebugger() override;
    bool IsMediationDebuggerShown() const { return debuggerShown_; }
    void CloseMediationDebugger() { debuggerShown_ = false; }
    // One line per known ad unit, for the debugger panel: "rewarded <id>: ready".
    std::vector<std::string> DescribeUnits() const;

    void Update(float unscaledDeltaTime) override;
    bool IsShowing() const override { return showing_.has_value(); }
    float RemainingSeconds() const override;
    // The close control appears once the advertisement has been up for kCloseAfterSeconds (or its
    // whole duration, if shorter), so the tap that opened it cannot close it by accident.
    bool CanClose() const override;
    // Ignored unless CanClose(); the hidden callback follows on the next Update.
    void CloseNow() override;

    static constexpr float kCloseAfterSeconds = 1.0f;

private:
    enum class Kind { Rewarded, Interstitial };

    struct Unit {
        bool loading = false;
        bool ready = false;
        float untilLoaded = 0.0f;
    };
    using Units = std::map<std::string, Unit, std::less<>>;

    struct Showing {
        Kind kind;
        AdInfo info;
        float remaining = 0.0f;
        float elapsed = 0.0f;
    };

    void Load(Kind kind, const std::string& adUnitId);
    static bool IsReady(const Units& units, const std::string& adUnitId);
    void Show(Kind kind, const std::string& adUnitId, const std::string& placement);
    void FinishLoad(Kind kind, const std::string& adUnitId, Unit& unit);
    void Finish(AdSimulationSettings::Outcome outcome);
    AdUnitEvents& EventsOf(Kind kind);
    Units& UnitsOf(Kind kind) { return kind == Kind::Rewarded ? rewarded_ : interstitial_; }
    void PostDisplayFailed(Kind kind, const AdInfo& info, AdErrorCode code, std::string message);
    bool Reachable() const { return !reachability || reachability(); }
    float Draw();
    void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }

    AdSimulationSettings settings_;
    std::mt19937 generator_;
    std::string sdkKey_;
    bool consent_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    bool debuggerShown_ = false;
    std::function<void(const AdSdkInfo&)> onInitialized_;
    Units rewarded_;
    Units interstitial_;
    std::optional<Showing> showing_;
    std::deque<std::function<void()>> pending_;
};

} // namespace Engine
