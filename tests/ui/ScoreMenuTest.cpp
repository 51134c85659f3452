/*
 * Plays whole wins and losses of the score menu and checks what it shows, sounds, stores and
 * reports along the way. A typical test seeds the store, calls Show with a result and a stage,
 * then steps time and reads labels, markers and the progress bar back by scene path. Stored money
 * and level have to be in place before Show, and a test that shows the menu again hides it first.
 * The stage argument depends on the result: a win passes the stage just won, counted from 1, while
 * a loss passes the zero-based marker of the stage lost.
 */
#include "ScoreMenuFixture.h"

#include "platform/core/Time.h"
#include "platform/services/HapticTypes.h"
#include "progress/SavedProgress.h"
#include "progress/StoredKeys.h"

#include <chrono>

namespace Velk::UI::Testing {
namespace {

using Strings = std::vector<std::string>;
using Lit = std::vector<bool>;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::system_clock;

// The trailing slash lets M append a path directly: M("Stats/Size") gives
// "Canvas/ScoreMenu/Stats/Size".
constexpr const char* kMenu = "Canvas/ScoreMenu/";
std::string M(const std::string& path) { return kMenu + path; }

// The readers return whole lists, so a failed comparison prints all the values together and a
// wrong order fails too.
class ScoreMenuTest : public ScoreMenuFixture {
protected:
    // The engine channel's custom events as "name Islands Units".
    Strings ShipStatsEvents() const
    {
        Strings out;
        for (const auto& record : engineAnalytics->Sent()) {
            // Other events use this channel as well, so records without an island count are
            // skipped. The contains checks have to come first, because operator[] on a const JSON
            // object must not be given a missing key.
            if (!record.contains("params")) continue;
            const auto& p = record["params"];
            if (!p.contains("Islands")) continue;
            out.push_back(record["name"].get<std::string>() + " " + std::to_string(p["Islands"].get<int>()) + " " +
                          std::to_string(p["Units"].get<int>()));
        }
        return out;
    }
    Strings Stats() const
    {
        // Same order as the expected label lists in the tests: size, army, influence, score.
        return {TextAt(M("Stats/Size")), TextAt(M("Stats/Army")), TextAt(M("Stats/Influence")), TextAt(M("Stats/Score"))};
    }
    // Counts from zero like the entries of Markers(): 1 is the second stage's picture, 4 the last
    // one.
    Engine::Image* MarkerImage(int i) const { return At<Engine::Image>(M("Stages/Stage" + std::to_string(i))); }
};

TEST_F(ScoreMenuTest, ScoreWeighsCrewInfluenceAndSizeAndRoundsHalvesAwayFromZero)
{
    // The rows follow 10 x size + 5 x army + 2.5 x influence. {3, 4, 7} gives 30 + 20 + 17.5 =
    // 67.5, rounded to 68; {20, 60, 80} gives 200 + 300 + 200 = 700 with nothing to round.
    struct Case {
        int size, army, influence, score;
    };
    // 2.5 and 12.5 tell halves-away-from-zero from the banker's rounding (2, 12).
    const Case cases[] = {{0, 0, 0, 0}, {0, 0, 1, 3}, {0, 0, 5, 13}, {0, 0, 3, 8}, {3, 4, 7, 68}, {1, 1, 1, 18}, {20, 60, 80, 700}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreMenu::ScoreOf(c.size, c.army, c.influence), c.score) << c.size << " " << c.army << " " << c.influence;
    }
}

// The size label reads one more than the size passed in, so 3 shows as 4. The score still uses 3:
// a size of 4 would give 77.5 and show 78 instead of 68.
TEST_F(ScoreMenuTest, StatisticsShowTheNextSizeAndCarryTheBonusSuffixesOnlyOnAWinWithoutABonusTaken)
{
    struct Case {
        const char* name;
        bool win;
        bool bonusTaken;
        Strings labels;
    };
    const Case cases[] = {
        {"win", true, false,
         {"4<color=#FC880C>+1</color>", "4<color=#FC880C>+4</color>", "7<color=#FC880C>+20</color>", "68"}},
        {"win with a bonus taken", true, true, {"4", "4", "7", "68"}},
        {"loss", false, false, {"4", "4", "7", "68"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set before SetStats, because that call decides the suffixes from them. A
        // bonus already taken drops them even on a win, so the second row reads like the loss.
        menu->Win = c.win;
        menu->isGetBonus = c.bonusTaken;
        menu->SetStats(3, 4, 7);
        EXPECT_EQ(Stats(), c.labels);
    }
}

// MakeStatsShip is given size and crew, and the influence shown is their sum here: 3 + 4 = 7 and 2
// + 0 = 2. The event carries the real size 3, not the 4 on the label.
TEST_F(ScoreMenuTest, ShipStatisticsAreShownAndReportedAsWinOnlyWhileCrewIsLeft)
{
    Core::Ship* crewed = MakeStatsShip(3, 4);
    Show(true, 1, crewed);
    EXPECT_EQ(Stats(), (Strings{"4<color=#FC880C>+1</color>", "4<color=#FC880C>+4</color>", "7<color=#FC880C>+20</color>", "68"}));
    Hide();

    // A ship whose crew is gone reports a loss even on a menu that shows a win.
    Core::Ship* empty = MakeStatsShip(2, 0);
    Show(true, 2, empty);
    EXPECT_EQ(TextAt(M("Stats/Score")), "25"); // 10 x 2 rafts + 2.5 x 2 influence
    EXPECT_EQ(ShipStatsEvents(), (Strings{"Win 3 4", "Lose 2 0"}));
}

// Follows one win along its timeline, with checks at 0, 0.7, 0.8, 1.2, 1.7, 2.1 and 2.9 seconds.
// Each RunSeconds adds to the ones before it, so changing one shifts all later checks. Stage 1 of
// 5 fills a fifth of the bar, from 0 to 0.2, which takes 50 steps of 0.004.
TEST_F(ScoreMenuTest, WinOfTheFirstStageFillsTheBarToItsMarkerThenOffersContinue)
{
    store->SetInt(StoredKeys::Level, 2);
    store->SetInt(StoredKeys::Money, 7);
    int labelRefreshes = 0;
    Money::UpdateMoneyLabel.AddListener([&] { ++labelRefreshes; });
    menu->isGetBonus = true; // left over from the previous menu
    Engine::LogCapture log;

    Show(true, 1, MakeStatsShip(1, 1));

    // At once.
    EXPECT_EQ(labelRefreshes, 1);
    EXPECT_FALSE(Interactable(M("Next")));
    EXPECT_EQ(TextAt(M("Title")), "Stage clear!");
    EXPECT_EQ(TextAt(M("Clevel")), "2");
    EXPECT_EQ(TextAt(M("Nlevel")), "3");
    EXPECT_FALSE(menu->isGetBonus);
    EXPECT_EQ(OneShots(), Strings{"Win"});
    EXPECT_EQ(Markers(), (Lit{false, false, false, false, false}));
    EXPECT_FLOAT_EQ(Progress(), 0.0f);
    EXPECT_EQ(haptics->Calls(), (std::vector<Engine::HeadlessHaptics::Call>{{Engine::HapticTypes::Success}}));
    EXPECT_TRUE(log.Contains("Stage1"));
    EXPECT_TRUE(log.Contains("0.2"));
    // Stages 1 to 4 offer the upgrades, not the extra money.
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_FALSE(ActiveAt(M("RewardMoney")));
    EXPECT_EQ(TextAt(M("UpgradePanel/Hp/Caption")), "+20%");
    EXPECT_FALSE(ActiveAt(M("Stats")));
    // The interstitial that may follow the menu is loading.
    EXPECT_TRUE(InterstitialLoading());

    // Still inside the pause before the fill: the bar has not moved and no second sound has
    // played.
    RunSeconds(0.7f);
    EXPECT_FLOAT_EQ(Progress(), 0.0f);
    EXPECT_EQ(OneShots(), Strings{"Win"});

    RunSeconds(0.1f);
    EXPECT_EQ(OneShots(), (Strings{"Win", "Progress"}));
    // The bar moves in steps of 0.004 and reaches its target well before the loop ends.
    RunSeconds(0.4f);
    EXPECT_GT(Progress(), 0.05f);
    EXPECT_LT(Progress(), 0.2f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Progress(), 0.2f);
    // The bar is full, yet Win is still set and the marker still dark, because both change only
    // after the loop has ended.
    EXPECT_TRUE(menu->Win);
    EXPECT_EQ(Markers(), (Lit{false, false, false, false, false}));

    RunSeconds(0.4f); // 2.1 s in: the loop has ended
    EXPECT_EQ(OneShots(), (Strings{"Win", "Progress", "GetStage"}));
    EXPECT_EQ(Markers(), (Lit{true, false, false, false, false}));
    EXPECT_TRUE(ActiveAt(M("Shine")));
    EXPECT_TRUE(ActiveAt(M("Flag")));
    EXPECT_TRUE(ActiveAt(M("Stats")));
    // Win is cleared by the end of the sequence, so code running later cannot read the result from
    // it.
    EXPECT_FALSE(menu->Win);
    EXPECT_FALSE(ActiveAt(M("RateUs")));
    // Next unlocks after the statistics appear: still locked at 2.1 s, open by 2.9 s.
    EXPECT_FALSE(Interactable(M("Next")));

    RunSeconds(0.8f);
    EXPECT_TRUE(ActiveAt(M("Next")));
    EXPECT_TRUE(Interactable(M("Next")));
    // A win leaves the game running, whereas a loss ends with a time scale of 0.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(ScoreMenuTest, WinOfTheLastStageCompletesTheBarHidesTheFlagAndOffersExtraMoney)
{
    // Winning stage 5 starts from the four earlier stages: four markers lit and the bar at 4 x 0.2
    // = 0.8. The last marker lights once the bar has reached 1.0.
    Show(true, 5, MakeStatsShip(1, 1));

    EXPECT_EQ(Markers(), (Lit{true, true, true, true, false}));
    EXPECT_NEAR(Progress(), 0.8f, 1e-6f);
    EXPECT_TRUE(ActiveAt(M("RewardMoney")));
    EXPECT_TRUE(Interactable(M("RewardMoney")));
    EXPECT_EQ(TextAt(M("RewardMoney/Amount")), "100$");
    EXPECT_FALSE(panelObject->activeSelf());

    RunWinToEnd();
    EXPECT_EQ(OneShots(), (Strings{"Win", "Progress", "NewLevel"}));
    EXPECT_EQ(Markers(), (Lit{true, true, true, true, true}));
    EXPECT_FLOAT_EQ(Progress(), 1.0f);
    EXPECT_FALSE(ActiveAt(M("Flag")));
    // The first level ever: "Level" is still 0, so no rate prompt.
    EXPECT_FALSE(ActiveAt(M("RateUs")));
    EXPECT_FALSE(store->HasKey(StoredKeys::LastOpen));
    EXPECT_TRUE(Interactable(M("Next")));
}

// The rows share one store and run in order, since CompleteLevel at the end of each pass sets up
// the next one. Moving or removing a row changes the level and the stored date that later rows
// start from.
TEST_F(ScoreMenuTest, RatePromptComesAtLevelEndsFromTheSecondLevelOnAtMostEveryThreeDaysUntilFollowed)
{
    struct Level {
        const char* name;
        hours lastOpenAgo; // the stored date moved back by this before the level ends (0: untouched)
        bool prompt;
        const char* daysLogged; // nullptr: no day count logged
    };
    const Level levels[] = {
        {"first level", hours(0), false, nullptr},
        {"second level, never prompted", hours(0), true, nullptr},
        {"third level, a day later", hours(24), false, "days 1"},
        {"fourth level, three days later", hours(72), true, "days 3"},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.name);
        // Moving the stored date back stands in for waiting. The extra minute keeps the age just
        // above whole days, so 24 h and 1 min counts as 1 day and 72 h and 1 min as 3.
        if (level.lastOpenAgo.count() > 0) SavedProgress::SetLastOpen(system_clock::now() - level.lastOpenAgo - minutes(1));
        // Read after the date has been moved, so the comparison below shows that a level end
        // without a prompt leaves this very date alone.
        const std::string before = store->GetString(StoredKeys::LastOpen);
        Engine::LogCapture log;
        Show(true, 5);
        RunWinToEnd();

        EXPECT_EQ(ActiveAt(M("RateUs")), level.prompt);
        if (level.prompt) {
            // Showing the prompt stores the current time, so the age falls back to 0 days and the
            // three-day wait starts again.
            const auto written = SavedProgress::DaysSinceLastOpen(system_clock::now());
            ASSERT_TRUE(written.has_value()) << "\"LastOpen\" not written";
            EXPECT_EQ(*written, 0);
        } else {
            EXPECT_EQ(store->GetString(StoredKeys::LastOpen), before);
        }
        // No date is stored before the menus of the first two levels, and no day count is logged
        // for them.
        if (level.daysLogged) EXPECT_TRUE(log.Contains(level.daysLogged));
        else EXPECT_FALSE(log.Contains("days "));

        menu->CloseRateUs();
        EXPECT_FALSE(ActiveAt(M("RateUs")));
        Hide();
        SavedProgress::CompleteLevel();
    }

    // Following the prompt to the store ends it for good.
    menu->RateUsOpen();
    // Thirty days is far beyond the three-day wait, so only the followed prompt can hold this one
    // back.
    SavedProgress::SetLastOpen(system_clock::now() - hours(24 * 30));
    Show(true, 5);
    RunWinToEnd();
    EXPECT_FALSE(ActiveAt(M("RateUs")));
}

TEST_F(ScoreMenuTest, RatePromptIsNeverConsideredBeforeTheLastStage)
{
    // A level beyond the first and no stored date would bring the prompt at stage 5, so stage 4 is
    // what rules it out here.
    store->SetInt(StoredKeys::Level, 3);
    Engine::LogCapture log;
    Show(true, 4);
    RunWinToEnd();
    EXPECT_FALSE(ActiveAt(M("RateUs")));
    EXPECT_FALSE(store->HasKey(StoredKeys::LastOpen));
}

TEST_F(ScoreMenuTest, UnreadableLastOpenDoesNotSilenceThePromptForGood)
{
    store->SetInt(StoredKeys::Level, 1);
    store->SetString(StoredKeys::LastOpen, "yesterday-ish");
    Show(true, 5);
    RunWinToEnd();
    EXPECT_TRUE(ActiveAt(M("RateUs")));
    // An empty optional does not equal 0, so this also proves that the unreadable text was
    // replaced by a date that can be read.
    EXPECT_EQ(SavedProgress::DaysSinceLastOpen(system_clock::now()), 0);
}

TEST_F(ScoreMenuTest, RateControlsFlushOpenTheStorePageAndReportTheRating)
{
    Find(M("RateUs"))->SetActive(true);
    // Something must be waiting in the buffer, or finding it empty after RateUsOpen would prove
    // nothing about the flush.
    analytics->AddEvent("pending");
    Engine::LogCapture log;

    menu->RateUsOpen();
    EXPECT_TRUE(analytics->Buffered().empty()) << "analytics not flushed before leaving for the store";
    EXPECT_EQ(store->GetInt(StoredKeys::RateUs), 1);
    EXPECT_TRUE(log.Contains("Open URL: " + Engine::ProjectSettings::Current().links.storePage));
    EXPECT_FALSE(Engine::ProjectSettings::Current().links.storePage.empty());
    EXPECT_FALSE(ActiveAt(M("RateUs")));

    menu->SendRateUsData(4);
    // Exactly one event, because RateUsOpen has just emptied the buffer.
    ASSERT_EQ(analytics->Buffered().size(), 1u);
    EXPECT_EQ(analytics->Buffered()[0].name, "rate_us");
    // Comparing the dumped text also fixes the key order and the type of the rating: a 4 sent as a
    // string would fail.
    EXPECT_EQ(Engine::ToJson(analytics->Buffered()[0].params).dump(), R"({"show_reason":"new_player","rate_result":4})");
    const auto& last = engineAnalytics->Sent().back();
    EXPECT_EQ(last["name"], "rate_us");
    EXPECT_EQ(last["params"].dump(), R"({"show_reason":"new_player","rate_result":4})");
}

TEST_F(ScoreMenuTest, LossCrossesOutTheStageDrainsTheBarAndFreezesTheGame)
{
    store->SetInt(StoredKeys::Money, 50);
    // A win is played first so that the loss has to replace what it left behind, such as the lit
    // first marker and the flag. Clearing the mixer then leaves "Lose" as the only sound to find.
    Show(true, 1);
    RunWinToEnd();
    Hide();
    mixer->Clear();

    // Index 1 crosses out the second stage. The bar starts at that stage's end, 2 x 0.2 = 0.4, and
    // the first tick has already taken it to 0.396.
    Show(false, 1, MakeStatsShip(2, 0));
    EXPECT_EQ(TextAt(M("Title")), "Defeat");
    EXPECT_EQ(TextAt(M("Next/Caption")), "Surrender");
    EXPECT_TRUE(ActiveAt(M("Restart")));
    EXPECT_FALSE(ActiveAt(M("Flag")));
    EXPECT_FALSE(ActiveAt(M("RewardMoney")));
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(Interactable(M("Next")));
    EXPECT_EQ(OneShots(), Strings{"Lose"});
    EXPECT_EQ(Markers(), (Lit{false, true, false, false, false}));
    EXPECT_EQ(MarkerImage(1)->sprite(), "StageLost");
    EXPECT_EQ(MarkerImage(1)->color(), Engine::Color::red());
    EXPECT_EQ(Find(M("Stages/Stage1"))->transform()->localScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    // Suffixes only follow a win.
    EXPECT_EQ(TextAt(M("Stats/Size")), "3");
    EXPECT_NEAR(Progress(), 0.4f - 0.004f, 1e-6f); // the first drain tick runs at once
}

TEST_F(ScoreMenuTest, LossOnTheLastStageKeepsItsMarkerPictureAndDrainsOnlyPartOfTheBar)
{
    // Index 4 is the fifth marker. It lights up but keeps its plain picture, colour and size,
    // unlike index 1 in the test above.
    Show(false, 4);
    EXPECT_EQ(MarkerImage(4)->sprite(), "Stage");
    EXPECT_EQ(MarkerImage(4)->color(), Engine::Color::white());
    EXPECT_EQ(Find(M("Stages/Stage4"))->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Markers(), (Lit{false, false, false, false, true}));

    // One tick per frame: 99 more bring the drain to its end at 1.0 - 100 x 0.004.
    Step(99);
    // The tolerance is wider than for a single step, since a hundred float subtractions add up
    // their rounding errors.
    EXPECT_NEAR(Progress(), 0.6f, 1e-4f);
    EXPECT_FALSE(ActiveAt(M("Stats")));
    // One more frame ends the drain: the bar drops from 0.6 straight to 0 and the statistics
    // appear. The freeze comes later, within the 1.1 s that follow.
    Step();
    EXPECT_TRUE(ActiveAt(M("Stats")));
    EXPECT_FLOAT_EQ(Progress(), 0.0f);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    RunSeconds(1.1f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
}

TEST_F(ScoreMenuTest, ActivationWithoutAResultRedrawsTheStagesWonSoFar)
{
    store->SetInt(StoredKeys::Level, 4);
    // The object is activated directly instead of through Show, so nothing is played out: the bar
    // stands at 3 x 0.2 = 0.6 at once, with three markers lit and no sound. A leftover bonus flag
    // is cleared all the same.
    menu->stage = 3;
    menu->isGetBonus = true;
    menuObject->SetActive(true);
    EXPECT_NEAR(Progress(), 0.6f, 1e-6f);
    EXPECT_EQ(Markers(), (Lit{true, true, true, false, false}));
    EXPECT_EQ(TextAt(M("Clevel")), "4");
    EXPECT_EQ(TextAt(M("Nlevel")), "5");
    EXPECT_FALSE(menu->isGetBonus);
    EXPECT_EQ(OneShots(), Strings{});
}

TEST_F(ScoreMenuTest, ExtraMoneyCountsAsTheBonusAtOnceAndPaysOnlyWhenTheAdvertisementDoes)
{
    struct Case {
        const char* name;
        Outcome outcome;
        int paid;
    };
    const Case cases[] = {{"watched", Outcome::Watch, 100}, {"not displayed", Outcome::Fail, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings go in before LoadRewarded, so that the advertisement is loaded under this row's
        // outcome.
        network->SetSettings(Quick(c.outcome));
        store->SetInt(StoredKeys::Money, 30);
        LoadRewarded();
        Show(true, 5);
        RunWinToEnd();

        menu->MoneyReward(); // the button's binding is authored
        // The press itself sets the flag, and it stays set even when nothing is displayed or paid.
        // The upgrade deals differ: a failed advertisement leaves it unset there.
        EXPECT_TRUE(menu->isGetBonus);
        EXPECT_FALSE(Interactable(M("RewardMoney")));
        EXPECT_EQ(MainEvents().back(), "video_ads_started more_money_on_end_stage");
        WatchAdvertisement();
        EXPECT_EQ(Money::SoftCurrency(), 30 + c.paid);
        EXPECT_TRUE(menu->isGetBonus);
        Hide();
    }
}

TEST_F(ScoreMenuTest, EnterAndTheGamepadContinueOnceTheMenuOffersIt)
{
    int continues = 0;
    At<Engine::Button>(M("Next"))->onClick.AddListener([&] { ++continues; });
    Show(true, 2);

    // Next is still locked during the win sequence, so this press must have no effect.
    Engine::Input::SetKey(Engine::KeyCode::Return, true);
    Step();
    EXPECT_EQ(continues, 0) << "continue pressed before the menu offered it";

    // A new frame and a release come first, so that the next SetKey is a fresh press rather than
    // the old one still held.
    Engine::Input::NewFrame(1.0f / 60.0f);
    Engine::Input::SetKey(Engine::KeyCode::Return, false);
    RunWinToEnd();
    Engine::Input::SetKey(Engine::KeyCode::Return, true);
    Step();
    EXPECT_EQ(continues, 1);

    // The counter runs on from the first press, so 2 means one continue from each device.
    Engine::Input::NewFrame(1.0f / 60.0f);
    Engine::Input::SetGamepadButton(Engine::GamepadButton::A, true);
    Step();
    EXPECT_EQ(continues, 2);
}

} // namespace
} // namespace Velk::UI::Testing
