/*
 * Drives the simulated advertising network through its public calls and checks the callbacks it
 * raises, with time advanced by hand through Update. Start builds a network, subscribes to its
 * events and initialises it; the callbacks then collect as strings in one shared list, which Take
 * hands over and empties. A show test follows a fixed order: Start, a load, enough Run time to
 * pass the load delay, the show, another Update, then Take. The error code and placement are kept
 * beside the list as the last value seen, so they describe the latest failure or display and not
 * the whole sequence.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "platform/core/Debug.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Outcome = AdSimulationSettings::Outcome;
using Events = std::vector<std::string>;

// The two identifiers differ so that Add can notice a callback that carries the identifier of the
// other kind.
const std::string kRewarded = "0123456789abcdef";
const std::string kInterstitial = "fedcba9876543210";

// Writes every callback of the network as "<kind>.<event>" and remembers the last error code.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    SimulatedAdNetworkTest() { Debug::SetQuiet(true); }

    // Listeners go on before Initialize, because the initialised callback arrives in the
    // zero-length Update that follows. The list is emptied last, so a test sees just the callbacks
    // it causes itself. Assigning the new network destroys the previous one, which lets a loop of
    // cases call this repeatedly without carrying over loads or listeners; lastError and
    // lastPlacement do carry over.
    void Start(AdSimulationSettings settings)
    {
        net = std::make_unique<SimulatedAdNetwork>(settings);
        Listen("rewarded", net->Rewarded);
        Listen("interstitial", net->Interstitial);
        // The reward event is subscribed here and not in Listen, since Listen handles the events
        // that both kinds share.
        net->Rewarded.OnAdReceivedReward.AddListener(
            [this](const std::string& id, const AdReward&, const AdInfo&) { Add("rewarded.reward", id); });
        net->OnSdkInitialized.AddListener([this](const AdSdkInfo&) { events.push_back("initialized"); });
        net->Initialize();
        net->Update(0.0f);
        events.clear();
    }

    // The lambdas run long after this call has returned, so they hold their own copy of kind.
    void Listen(const std::string& kind, AdUnitEvents& e)
    {
        e.OnAdLoaded.AddListener([this, kind](const std::string& id, const AdInfo&) { Add(kind + ".loaded", id); });
        e.OnAdLoadFailed.AddListener([this, kind](const std::string& id, const AdErrorInfo& err) {
            lastError = err.code;
            Add(kind + ".loadFailed", id);
        });
        e.OnAdDisplayed.AddListener([this, kind](const std::string& id, const AdInfo& info) {
            lastPlacement = info.placement;
            Add(kind + ".displayed", id);
        });
        e.OnAdDisplayFailed.AddListener([this, kind](const std::string& id, const AdErrorInfo& err, const AdInfo&) {
            lastError = err.code;
            Add(kind + ".displayFailed", id);
        });
        e.OnAdClicked.AddListener([this, kind](const std::string& id, const AdInfo&) { Add(kind + ".clicked", id); });
        e.OnAdHidden.AddListener([this, kind](const std::string& id, const AdInfo&) { Add(kind + ".hidden", id); });
    }

    // The expected identifier follows from the prefix of the event name. A mismatch fails the test
    // but still records the event, so the sequence comparison afterwards stays meaningful.
    void Add(const std::string& what, const std::string& id)
    {
        const std::string& expected = what.starts_with("rewarded") ? kRewarded : kInterstitial;
        EXPECT_EQ(id, expected) << what;
        events.push_back(what);
    }

    // Updates in slices of dt. The 1e-4 margin absorbs rounding in the summed t: 1.5 seconds at
    // 0.1 makes 15 updates, where a sum landing just under 1.5 would otherwise add a sixteenth.
    // Zero seconds makes no update at all, so tests that just want pending callbacks call
    // Update(0.0f) directly.
    void Run(float seconds, float dt = 0.1f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) net->Update(dt);
    }

    // Swapping leaves the member list empty, so the next call returns just what happened since
    // this one.
    Events Take()
    {
        Events out;
        out.swap(events);
        return out;
    }

    // Needs an initialised network whose settings let loads succeed, hence fill at 1 in the
    // callers. It runs one step past the load delay and drops the two loaded callbacks. A failed
    // ASSERT_TRUE returns from this helper, not from the calling test.
    void LoadBoth()
    {
        net->LoadRewardedAd(kRewarded);
        net->LoadInterstitial(kInterstitial);
        Run(net->settings().loadDelay + 0.1f);
        ASSERT_TRUE(net->IsRewardedAdReady(kRewarded));
        ASSERT_TRUE(net->IsInterstitialReady(kInterstitial));
        events.clear();
    }

    std::unique_ptr<SimulatedAdNetwork> net;
    Events events;
    // Overwritten by load failures and display failures alike; a success leaves the old code in
    // place.
    AdErrorCode lastError = AdErrorCode::NoFill;
    std::string lastPlacement;
};

// The expected list is the whole sequence of one show, compared for equality, so an extra or
// swapped callback fails as surely as a lost one.
struct OutcomeCase {
    Outcome outcome;
    bool rewarded;
    Events expected;
};

// A watched or clicked rewarded advertisement pays out before it hides, a closed one hides without
// paying, and interstitials have no reward step. A failed one raises a single callback and never
// counts as showing.
TEST_F(SimulatedAdNetworkTest, EachOutcomeRaisesItsExactSequenceAndPausesWhileShown)
{
    const std::vector<OutcomeCase> cases = {
        {Outcome::Watch, true, {"rewarded.displayed", "rewarded.reward", "rewarded.hidden"}},
        {Outcome::Click, true, {"rewarded.displayed", "rewarded.clicked", "rewarded.reward", "rewarded.hidden"}},
        {Outcome::Close, true, {"rewarded.displayed", "rewarded.hidden"}},
        {Outcome::Fail, true, {"rewarded.displayFailed"}},
        {Outcome::Watch, false, {"interstitial.displayed", "interstitial.hidden"}},
        {Outcome::Click, false, {"interstitial.displayed", "interstitial.clicked", "interstitial.hidden"}},
        {Outcome::Close, false, {"interstitial.displayed", "interstitial.hidden"}},
        {Outcome::Fail, false, {"interstitial.displayFailed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(OutcomeName(c.outcome)) + (c.rewarded ? " rewarded" : " interstitial"));
        AdSimulationSettings settings;
        settings.fill = 1.0f;
        settings.outcome = c.outcome;
        settings.duration = 3.0f;
        Start(settings);
        LoadBoth();

        if (c.rewarded) net->ShowRewardedAd(kRewarded, "unlock_skin_ads");
        else net->ShowInterstitial(kInterstitial, "on_end_stage_interstitial");
        EXPECT_TRUE(Take().empty()) << "callbacks never arrive inside the call";
        EXPECT_FALSE(c.rewarded ? net->IsRewardedAdReady(kRewarded) : net->IsInterstitialReady(kInterstitial))
            << "readiness is used up by the show";

        const bool shows = c.outcome != Outcome::Fail;
        // The showing state changes inside the show call, ahead of the displayed callback that
        // waits for Update. A game that pauses on IsShowing therefore stops at once.
        EXPECT_EQ(net->IsShowing(), shows);
        Run(1.5f);
        EXPECT_EQ(net->IsShowing(), shows);
        // Of the 3 seconds, 1.5 have run, so 1.5 remain; the tolerance covers the rounding of
        // fifteen summed steps. The next 2 seconds carry the show past its end.
        EXPECT_NEAR(net->RemainingSeconds(), shows ? 1.5f : 0.0f, 1e-3f);
        Run(2.0f);
        EXPECT_FALSE(net->IsShowing());
        EXPECT_EQ(Take(), c.expected);
        if (shows) {
            EXPECT_EQ(lastPlacement, c.rewarded ? "unlock_skin_ads" : "on_end_stage_interstitial");
        } else {
            EXPECT_EQ(lastError, AdErrorCode::DisplayFailed);
        }

        // A second show needs a new load.
        if (c.rewarded) net->ShowRewardedAd(kRewarded, "unlock_skin_ads");
        else net->ShowInterstitial(kInterstitial, "on_end_stage_interstitial");
        // A zero-length Update delivers the waiting callback without moving the simulated clock.
        net->Update(0.0f);
        EXPECT_EQ(Take(), Events{c.rewarded ? "rewarded.displayFailed" : "interstitial.displayFailed"});
        EXPECT_EQ(lastError, AdErrorCode::NotReady);
    }
}

// The second request comes 0.9 seconds into a 1 second delay. Had it restarted the delay, the
// advertisement would be ready at 1.9 seconds; it is ready when checked at 1.1. The single loaded
// event at the end shows that the repeated request raised no callback of its own.
TEST_F(SimulatedAdNetworkTest, LoadsCompleteAfterTheDelayPerUnit)
{
    AdSimulationSettings settings;
    settings.fill = 1.0f;
    settings.loadDelay = 1.0f;
    Start(settings);
    net->LoadRewardedAd(kRewarded);
    Run(0.9f);
    EXPECT_FALSE(net->IsRewardedAdReady(kRewarded));
    EXPECT_TRUE(events.empty());
    net->LoadRewardedAd(kRewarded); // already loading: does not restart the delay
    Run(0.2f);
    EXPECT_TRUE(net->IsRewardedAdReady(kRewarded));
    EXPECT_FALSE(net->IsInterstitialReady(kRewarded)) << "readiness is per kind and identifier";
    EXPECT_FALSE(net->IsRewardedAdReady(kInterstitial));
    EXPECT_EQ(Take(), Events{"rewarded.loaded"});
}

struct LoadFailureCase {
    const char* what;
    float fill;
    bool online;
    bool initialize;
    AdErrorCode code;
};

// Each row breaks one condition and keeps the others good. The offline row has fill 1, for
// example, so its failure cannot come from an unlucky draw.
TEST_F(SimulatedAdNetworkTest, LoadsFailWithTheReasonInTheErrorCode)
{
    const std::vector<LoadFailureCase> cases = {
        {"no fill", 0.0f, true, true, AdErrorCode::NoFill},
        {"offline", 1.0f, false, true, AdErrorCode::NetworkError},
        {"before initialising", 1.0f, true, false, AdErrorCode::NotInitialized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdSimulationSettings settings;
        settings.fill = c.fill;
        if (c.initialize) {
            Start(settings);
        } else {
            // Start would initialise the network, so this row builds it by hand and subscribes
            // just to the kind it loads.
            net = std::make_unique<SimulatedAdNetwork>(settings);
            Listen("interstitial", net->Interstitial);
        }
        // Replaces the network's connectivity check with a fixed answer, copied into the lambda so
        // that it does not refer to the loop's row.
        net->reachability = [online = c.online] { return online; };
        net->LoadInterstitial(kInterstitial);
        Run(settings.loadDelay + 0.1f);
        EXPECT_EQ(Take(), Events{"interstitial.loadFailed"});
        EXPECT_EQ(lastError, c.code);
        EXPECT_FALSE(net->IsInterstitialReady(kInterstitial));
    }
}

// The show lasts 5 seconds and is closed after about 1.1, so the hidden callback can come only
// from CloseNow. The first attempt at 0.1 seconds is ignored because CanClose is still false.
TEST_F(SimulatedAdNetworkTest, ClosingEarlyNeedsTheCloseControlAndForfeitsTheReward)
{
    AdSimulationSettings settings;
    settings.fill = 1.0f;
    settings.duration = 5.0f;
    Start(settings);
    LoadBoth();
    net->ShowRewardedAd(kRewarded, "call_more_unit");
    net->Update(0.1f);
    EXPECT_FALSE(net->CanClose());
    net->CloseNow(); // the tap that opened it
    EXPECT_TRUE(net->IsShowing());
    Run(1.0f);
    ASSERT_TRUE(net->CanClose());
    net->CloseNow();
    EXPECT_FALSE(net->IsShowing());
    EXPECT_EQ(net->RemainingSeconds(), 0.0f);
    // CloseNow ends the show at once, but its hidden callback still waits for an Update.
    net->Update(0.0f);
    EXPECT_EQ(Take(), (Events{"rewarded.displayed", "rewarded.hidden"}));
}

// The refusal takes its place in the queue behind the first show's displayed callback, and both
// arrive in the same Update.
TEST_F(SimulatedAdNetworkTest, OnlyOneAdvertisementShowsAtATime)
{
    AdSimulationSettings settings;
    settings.fill = 1.0f;
    Start(settings);
    LoadBoth();
    net->ShowRewardedAd(kRewarded, "a");
    net->ShowInterstitial(kInterstitial, "b");
    net->Update(0.0f);
    EXPECT_EQ(Take(), (Events{"rewarded.displayed", "interstitial.displayFailed"}));
    EXPECT_EQ(lastError, AdErrorCode::AlreadyShowing);
    EXPECT_TRUE(net->IsInterstitialReady(kInterstitial)) << "a refused show keeps the advertisement";
}

// Start would use up the very step under test, so the network is built here. Consent is set before
// Initialize so that it is in place for the reported info.
TEST_F(SimulatedAdNetworkTest, InitialisationIsReportedOnTheNextUpdate)
{
    net = std::make_unique<SimulatedAdNetwork>();
    net->SetHasUserConsent(true);
    bool called = false;
    bool consent = false;
    net->Initialize([&](const AdSdkInfo& info) {
        called = true;
        consent = info.hasUserConsent;
    });
    EXPECT_FALSE(called);
    EXPECT_FALSE(net->IsInitialized());
    net->Update(0.0f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(consent);
    EXPECT_TRUE(net->IsInitialized());
}

// Writes 24 loads at even odds as a string of y and n, then repeats the run on a new network.
// Equal strings mean that the draws restart with the network and do not depend on what ran before.
TEST_F(SimulatedAdNetworkTest, FillDrawsUseTheirOwnSeededGenerator)
{
    AdSimulationSettings settings;
    settings.fill = 0.5f;
    settings.loadDelay = 0.0f;
    auto outcomes = [&] {
        Start(settings);
        std::string seen;
        for (int i = 0; i < 24; ++i) {
            net->LoadInterstitial(kInterstitial);
            net->Update(0.0f);
            seen += net->IsInterstitialReady(kInterstitial) ? 'y' : 'n';
            // A ready advertisement has to be shown to use it up, or its readiness would answer
            // for the next load too. Running past the duration ends the show, so that the next one
            // is not refused as already showing.
            if (net->IsInterstitialReady(kInterstitial)) {
                net->ShowInterstitial(kInterstitial, "p");
                Run(settings.duration + 0.1f);
            }
        }
        return seen;
    };
    Random::InitState(7);
    const RandomState before = Random::State();
    const std::string first = outcomes();
    EXPECT_EQ(Random::State(), before) << "ad outcomes must not consume the game's random draws";
    EXPECT_EQ(outcomes(), first);
    // Both letters must occur, because a network that always gave the same answer would also pass
    // the equality check above.
    EXPECT_NE(first.find('y'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, NeverLogsTheSdkKey)
{
    const std::string key = "k3y-ThatMustStay_Secret0123456789";
    LogCapture log;
    Start({});
    net->SetSdkKey(key);
    net->ShowMediationDebugger();
    EXPECT_TRUE(net->IsMediationDebuggerShown());
    // These two messages must be present first: searching an empty log for the key would prove
    // nothing.
    EXPECT_TRUE(log.Contains("sdk key set"));
    EXPECT_TRUE(log.Contains("Mediation debugger"));
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find(key), std::string::npos) << e.message;
}

} // namespace
} // namespace Engine
