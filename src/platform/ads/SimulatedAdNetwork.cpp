/*
 * Plays an ad network in memory, driven by Update. Load and Show only change state and post
 * callbacks; Update finishes initialisation, counts down loads and the advertisement on screen,
 * then runs what was posted. A unit goes from loading to ready or back to not loaded, and a show
 * uses its readiness up. At most one advertisement of either kind is on screen, held in showing_,
 * and loads finish successfully only after Initialize has taken effect.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr const char* kNetworkName = "Simulated";

const char* KindName(bool rewarded) { return rewarded ? "rewarded" : "interstitial"; }
} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdSimulationSettings settings, std::uint32_t seed)
    : settings_(settings), generator_(seed)
{
}

void SimulatedAdNetwork::SetSdkKey(std::string_view key)
{
    sdkKey_ = std::string(key);
    if (sdkKey_.empty()) Debug::LogWarning("Ad mediation: the SDK key is empty; set it in content/settings.json");
    else Debug::Log("Ad mediation: sdk key set");
}

void SimulatedAdNetwork::SetHasUserConsent(bool consent)
{
    consent_ = consent;
    Debug::Log(consent ? "Ad mediation: user consent given" : "Ad mediation: user consent refused");
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdSdkInfo&)> onInitialized)
{
    // A repeated call restarts nothing, but its callback is still answered. Even when it comes
    // before the first Update, initialized_ is true by the time the callback runs, because Update
    // sets it ahead of the drain.
    if (initialized_ || initializing_) {
        Debug::LogWarning("Ad mediation: Initialize called again; the SDK starts once per process");
        if (onInitialized) Post([this, cb = std::move(onInitialized)] { cb(AdSdkInfo{consent_}); });
        return;
    }
    if (sdkKey_.empty())
        Debug::LogWarning("Ad mediation: Initialize without an SDK key; set it in content/settings.json "
                          "(the simulated network starts anyway)");
    onInitialized_ = std::move(onInitialized);
    // Only a mark: the next Update completes the start, so initialized_ is still false when this
    // call returns.
    initializing_ = true;
}

void SimulatedAdNetwork::Load(Kind kind, const std::string& adUnitId)
{
    const bool rewarded = kind == Kind::Rewarded;
    if (adUnitId.empty()) {
        Debug::LogError(std::string("Ad mediation: ") + KindName(rewarded) +
                        " load asked for an empty ad-unit id; set the ad-unit identifiers in content/settings.json");
        return;
    }
    // The first load of an id creates its entry.
    Unit& unit = UnitsOf(kind)[adUnitId];
    // A load already under way or waiting to be shown absorbs the request: the timer is not
    // restarted and no extra callback is posted.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    unit.untilLoaded = settings_.loadDelay;
}

bool SimulatedAdNetwork::IsReady(const Units& units, const std::string& adUnitId)
{
    // Uses find rather than the index operator, so asking about an unknown id does not create a
    // unit.
    auto it = units.find(adUnitId);
    return it != units.end() && it->second.ready;
}

AdUnitEvents& SimulatedAdNetwork::EventsOf(Kind kind)
{
    // The shared base lets both kinds use the same load and display code; the reward event exists
    // on Rewarded alone.
    return kind == Kind::Rewarded ? static_cast<AdUnitEvents&>(Rewarded) : Interstitial;
}

float SimulatedAdNetwork::Draw()
{
    // [0, 1): fill 1 always loads, fill 0 never does.
    return static_cast<float>(static_cast<double>(generator_()) / 4294967296.0);
}

void SimulatedAdNetwork::FinishLoad(Kind kind, const std::string& adUnitId, Unit& unit)
{
    // Cleared on every outcome, so a listener told of a failure can ask for a new load at once.
    unit.loading = false;
    AdErrorInfo error;
    if (!initialized_) {
        error = {AdErrorCode::NotInitialized, "the SDK was not initialised; call Initialize before loading"};
    } else if (!Reachable()) {
        error = {AdErrorCode::NetworkError, "the internet is unreachable"};
    } else if (Draw() < settings_.fill) {
        // Set now while the callback waits for the drain, so the unit can be ready shortly before
        // OnAdLoaded is heard.
        unit.ready = true;
        Post([this, kind, adUnitId] { EventsOf(kind).OnAdLoaded.Invoke(adUnitId, AdInfo{adUnitId, kNetworkName, {}}); });
        return;
    } else {
        error = {AdErrorCode::NoFill, "no advertisement to fill this request"};
    }
    Post([this, kind, adUnitId, error] { EventsOf(kind).OnAdLoadFailed.Invoke(adUnitId, error); });
}

void SimulatedAdNetwork::PostDisplayFailed(Kind kind, const AdInfo& info, AdErrorCode code, std::string message)
{
    Post([this, kind, info, error = AdErrorInfo{code, std::move(message)}] {
        EventsOf(kind).OnAdDisplayFailed.Invoke(info.adUnitIdentifier, error, info);
    });
}

void SimulatedAdNetwork::Show(Kind kind, const std::string& adUnitId, const std::string& placement)
{
    const AdInfo info{adUnitId, kNetworkName, placement};
    if (!initialized_) return PostDisplayFailed(kind, info, AdErrorCode::NotInitialized, "the SDK was not initialised");
    if (showing_) return PostDisplayFailed(kind, info, AdErrorCode::AlreadyShowing, "another advertisement is on screen");
    auto& units = UnitsOf(kind);
    auto it = units.find(adUnitId);
    if (it == units.end() || !it->second.ready)
        return PostDisplayFailed(kind, info, AdErrorCode::NotReady,
                                 "no advertisement is loaded for this unit; load one and wait for the loaded callback");
    // From here the advertisement is spent, even if displaying it fails, and the unit needs
    // another load. The refusals above leave a ready unit ready.
    it->second.ready = false;
    if (settings_.outcome == AdSimulationSettings::Outcome::Fail)
        return PostDisplayFailed(kind, info, AdErrorCode::DisplayFailed, "the advertisement could not be displayed");
    // Set at once rather than with the callback, so a second Show before OnAdDisplayed is refused
    // as AlreadyShowing.
    showing_ = Showing{kind, info, settings_.duration, 0.0f};
    Post([this, kind, info] { EventsOf(kind).OnAdDisplayed.Invoke(info.adUnitIdentifier, info); });
}

// Needs an advertisement on screen. Its kind and info are copied out first because the reset
// destroys them and the posted callbacks run later.
void SimulatedAdNetwork::Finish(AdSimulationSettings::Outcome outcome)
{
    using Outcome = AdSimulationSettings::Outcome;
    const Kind kind = showing_->kind;
    const AdInfo info = showing_->info;
    showing_.reset();
    if (outcome == Outcome::Click) Post([this, kind, info] { EventsOf(kind).OnAdClicked.Invoke(info.adUnitIdentifier, info); });
    // An interstitial has no reward to give, and closing early forfeits it.
    if (kind == Kind::Rewarded && outcome != Outcome::Close)
        Post([this, info] { Rewarded.OnAdReceivedReward.Invoke(info.adUnitIdentifier, AdReward{}, info); });
    Post([this, kind, info] { EventsOf(kind).OnAdHidden.Invoke(info.adUnitIdentifier, info); });
}

void SimulatedAdNetwork::Update(float unscaledDeltaTime)
{
    // A negative or NaN step counts as zero, so timers never run backwards.
    const float dt = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
    if (initializing_) {
        // Settled before the loads below are counted down, so a load that falls due in this same
        // Update already finds the SDK initialised.
        initializing_ = false;
        initialized_ = true;
        Post([this, cb = std::move(onInitialized_)] {
            const AdSdkInfo info{consent_};
            OnSdkInitialized.Invoke(info);
            if (cb) cb(info);
        });
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        onInitialized_ = {};
    }
    for (Kind kind : {Kind::Rewarded, Kind::Interstitial}) {
        for (auto& [id, unit] : UnitsOf(kind)) {
            if (!unit.loading) continue;
            // A delay of 1.5 with steps of 0.5 finishes on the third Update. FinishLoad posts its
            // callbacks instead of raising them, so no listener can add a unit to the map while it
            // is being walked.
            unit.untilLoaded -= dt;
            if (unit.untilLoaded <= 0.0f) FinishLoad(kind, id, unit);
        }
    }
    if (showing_) {
        showing_->remaining -= dt;
        showing_->elapsed += dt;
        // With duration 0 the advertisement ends on the first Update after Show, and its displayed
        // and hidden callbacks run in the same drain.
        if (showing_->remaining <= 0.0f) Finish(settings_.outcome);
    }
    // Only what was due before this drain: a listener that asks again (a show that fails at once)
    // is answered next Update instead of looping here.
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    for (auto& callback : due) callback();
}

float SimulatedAdNetwork::RemainingSeconds() const { return showing_ ? Mathf::Max(showing_->remaining, 0.0f) : 0.0f; }

bool SimulatedAdNetwork::CanClose() const
{
    // The wait is capped by the duration, so with duration 0 the advertisement can be closed as
    // soon as it is shown.
    return showing_ && showing_->elapsed >= Mathf::Min(kCloseAfterSeconds, settings_.duration);
}

void SimulatedAdNetwork::CloseNow()
{
    // A close that comes too early is ignored, and the advertisement plays on.
    if (CanClose()) Finish(AdSimulationSettings::Outcome::Close);
}

void SimulatedAdNetwork::ShowMediationDebugger()
{
    debuggerShown_ = true;
    Debug::Log("Mediation debugger (simulated network, " + settings_.ToString() + ")");
    for (const auto& line : DescribeUnits()) Debug::Log("  " + line);
}

std::vector<std::string> SimulatedAdNetwork::DescribeUnits() const
{
    std::vector<std::string> lines;
    for (const bool rewarded : {true, false}) {
        // Units appear here once a load has been requested for them; "not loaded" covers a failed
        // load as well as an advertisement already used.
        for (const auto& [id, unit] : rewarded ? rewarded_ : interstitial_)
            lines.push_back(std::string(KindName(rewarded)) + " " + id + ": " +
                            (unit.ready ? "ready" : unit.loading ? "loading" : "not loaded"));
    }
    return lines;
}

} // namespace Engine
