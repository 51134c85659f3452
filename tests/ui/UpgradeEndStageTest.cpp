/*
 * Buys upgrades on the panel of the score menu and checks what each purchase grants, costs and
 * leaves pressable. An offer is paid with money when the balance covers its price and otherwise by
 * a rewarded advertisement, which grants only once it has been watched. Tests therefore load an
 * advertisement where one should pay, show a won stage with a chosen balance, click, and call
 * WatchAdvertisement before looking for the reward. Each deal keeps its own counter, which drives
 * its price and caption and carries over to the next stage.
 */
#include "ScoreMenuFixture.h"

#include "battle/IUpgradable.h"
#include "progress/StoredKeys.h"

namespace Velk::UI::Testing {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kPanel = "Canvas/ScoreMenu/UpgradePanel/";
std::string P(const std::string& path) { return kPanel + path; }

// The panel as the player meets it: the score menu after a won stage.
class UpgradeEndStageTest : public ScoreMenuFixture {
protected:
    UpgradeEndStageTest()
    {
        // Records each announced count, so tests can check both how often extra units were granted
        // and how many.
        panel->OnExtraUnits.AddListener([this](int count) { extraUnits.push_back(count); });
    }

    void ShowWonStage(int balance, int stage = 1)
    {
        // The balance is stored before Show, so that the offers are drawn against it.
        store->SetInt(StoredKeys::Money, balance);
        Show(true, stage);
    }
    Upgrades::IUpgradable* Stats() const { return player->GetSystem<Upgrades::IUpgradable>(); }

    // Caption, price and which of price / advertisement icon shows, for one offer ("Units", "Hp", "Dp").
    std::string Offer(const std::string& offer) const
    {
        // The cost text is read even while its object is hidden, which is why an offer paid by
        // advertisement still lists a price, as in "+30% 20$ ad".
        return TextAt(P(offer + "/Caption")) + " " + TextAt(P(offer + "/Cost")) + (ActiveAt(P(offer + "/Cost")) ? " price" : "") +
               (ActiveAt(P(offer + "/AdIcon")) ? " ad" : "");
    }
    std::vector<bool> Pressable() const { return {Interactable(P("Units")), Interactable(P("Hp")), Interactable(P("Dp"))}; }

    std::vector<int> extraUnits;
};

TEST_F(UpgradeEndStageTest, OffersStartAtTheirFirstPriceAndCaption)
{
    // A balance of 10 exactly meets the first price of Hp and Dp. Units cost the largest int, so
    // no balance used here covers them and the advertisement icon shows.
    ShowWonStage(10);
    EXPECT_EQ(Offer("Units"), "+4 2147483647$ ad");
    EXPECT_EQ(Offer("Hp"), "+20% 10$ price");
    EXPECT_EQ(Offer("Dp"), "+20% 10$ price");
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, true, true}));
}

TEST_F(UpgradeEndStageTest, MoneyPurchasesSetTheMultiplierAndRaisePriceAndCaptionEachTime)
{
    ShowWonStage(100);
    struct Purchase {
        float damageMod;
        const char* offerAfter;
        int balanceAfter;
    };
    // The last one leaves exactly the next price: still bought with money, not an advertisement.
    const Purchase purchases[] = {{1.2f, "+30% 20$ price", 90}, {1.3f, "+40% 30$ price", 70}, {1.4f, "+50% 40$ price", 40}};
    // A click grants what the caption promised before it, so "+20%" gives 1.2, and then raises
    // caption and price by one step. The balance runs 100 - 10 = 90, 90 - 20 = 70, 70 - 30 = 40.
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.offerAfter);
        Click(P("Dp"));
        EXPECT_FLOAT_EQ(Stats()->DamageMod(), p.damageMod);
        EXPECT_EQ(Offer("Dp"), p.offerAfter);
        EXPECT_EQ(Money::SoftCurrency(), p.balanceAfter);
        EXPECT_FALSE(panel->DpDeal.isUseAds);
        EXPECT_TRUE(Interactable(P("Dp")));
    }
    EXPECT_FLOAT_EQ(Stats()->HealtyMod(), 1.0f);
    EXPECT_EQ(Offer("Hp"), "+20% 10$ price");
    // Paying with money does not count as taking the bonus; a watched advertisement does.
    EXPECT_FALSE(menu->isGetBonus);
    // No advertisement was asked for.
    EXPECT_EQ(MainEvents(), Strings{});
}

TEST_F(UpgradeEndStageTest, HealthBoughtWithTwentyFiveThenPaidByAnAdvertisementWhenTheBalanceRunsShort)
{
    LoadRewarded();
    ShowWonStage(25);

    // 25 - 10 leaves 15, which is short of the next price of 20, so the offer switches from money
    // to an advertisement.
    Click(P("Hp"));
    EXPECT_FLOAT_EQ(Stats()->HealtyMod(), 1.2f);
    EXPECT_EQ(Offer("Hp"), "+30% 20$ ad");
    EXPECT_EQ(Money::SoftCurrency(), 15);
    EXPECT_TRUE(Interactable(P("Hp"))) << "online, an unaffordable offer is paid by an advertisement";

    // This click only starts the advertisement; the multiplier stays at 1.2 until it has been
    // watched.
    Click(P("Hp"));
    EXPECT_EQ(MainEvents(), (Strings{"video_ads_available call_hp_upgrade", "video_ads_started call_hp_upgrade"}));
    EXPECT_EQ(Engine::ToJson(analytics->Buffered()[0].params).dump(),
              R"({"ad_type":"rewarded","placement":"call_hp_upgrade","result":"success","connection":true})");
    EXPECT_FLOAT_EQ(Stats()->HealtyMod(), 1.2f) << "granted before the advertisement paid";

    WatchAdvertisement();
    EXPECT_FLOAT_EQ(Stats()->HealtyMod(), 1.3f);
    // The counter takes both kinds of purchase, one with money and one by advertisement. The price
    // still climbs to 30 although the balance stays at 15.
    EXPECT_EQ(panel->HpDeal.Counter, 2);
    EXPECT_EQ(Offer("Hp"), "+40% 30$ ad");
    EXPECT_EQ(Money::SoftCurrency(), 15);
    EXPECT_TRUE(panel->HpDeal.isUseAds);
    EXPECT_TRUE(menu->isGetBonus) << "the interstitial after this menu must be skipped";
    // Only the purchase by advertisement greys the button out; after the one with money Hp could
    // still be pressed.
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, false, true}));
}

TEST_F(UpgradeEndStageTest, ExtraUnitsAlwaysGoThroughAnAdvertisementAndGreyOutUntilTheNextWonStage)
{
    LoadRewarded();
    // Even a million does not reach the price of the units, so the click must leave the balance
    // alone.
    ShowWonStage(1000000);
    EXPECT_EQ(Offer("Units"), "+4 2147483647$ ad");

    Click(P("Units"));
    EXPECT_EQ(Money::SoftCurrency(), 1000000);
    EXPECT_EQ(extraUnits, std::vector<int>{});
    WatchAdvertisement();
    EXPECT_EQ(extraUnits, std::vector<int>{4});
    EXPECT_EQ(Offer("Units"), "+5 2147483647$ ad");
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, true}));

    // The next won stage offers it again, one unit stronger.
    RunWinToEnd();
    Hide();
    LoadRewarded();
    Show(true, 2);
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, true, true}));
    Click(P("Units"));
    WatchAdvertisement();
    EXPECT_EQ(extraUnits, (std::vector<int>{4, 5}));
}

TEST_F(UpgradeEndStageTest, TwoAdvertisementPurchasesOfDifferentDealsEachGreyOnlyTheirOwnButton)
{
    LoadRewarded();
    // With nothing to spend, the Dp offer needs an advertisement as well, so two deals are paid
    // the same way within one menu.
    ShowWonStage(0);

    Click(P("Units"));
    WatchAdvertisement();
    LoadRewarded();
    Click(P("Dp"));
    WatchAdvertisement();

    EXPECT_EQ(extraUnits, std::vector<int>{4});
    EXPECT_FLOAT_EQ(Stats()->DamageMod(), 1.2f);
    EXPECT_FLOAT_EQ(Stats()->HealtyMod(), 1.0f);
    // Hp stays pressable and its counter at 0, which shows that each reward reached the deal that
    // asked for it.
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(panel->HpDeal.Counter, 0);
}

TEST_F(UpgradeEndStageTest, AnAdvertisementThatFailsOrIsGivenUpGrantsNothing)
{
    struct Case {
        const char* name;
        bool loaded;  // false: nothing ready, the player closes the waiting screen
        Outcome outcome;
    };
    const Case cases[] = {{"not displayed", true, Outcome::Fail}, {"waiting screen closed", false, Outcome::Watch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network->SetSettings(Quick(c.outcome));
        if (c.loaded) LoadRewarded();
        // 5 is below the first price of 10, which forces the purchase onto the advertisement.
        ShowWonStage(5);
        Click(P("Dp"));
        // The outcome is set to Watch in this row, so an advertisement that became ready later
        // could pay. Closing the waiting screen has to give up the request for the checks below to
        // hold.
        if (!c.loaded) Ads::AdvertManager::CloseWaitingAd();
        WatchAdvertisement();

        EXPECT_EQ(panel->DpDeal.Counter, 0);
        EXPECT_FLOAT_EQ(Stats()->DamageMod(), 1.0f);
        EXPECT_EQ(Money::SoftCurrency(), 5);
        EXPECT_FALSE(menu->isGetBonus);
        EXPECT_TRUE(Interactable(P("Dp")));
        Hide();
    }
}

TEST_F(UpgradeEndStageTest, OfflineOnlyAffordableOffersCanBePressed)
{
    struct Case {
        bool online;
        int balance;
        std::vector<bool> pressable;
    };
    // Offline, 10 covers the first price of Hp and Dp but never the units. Online, even a balance
    // of 0 leaves all three pressable.
    const Case cases[] = {
        {false, 0, {false, false, false}},
        {false, 10, {false, true, true}},
        {true, 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.online ? "online" : "offline") << ", balance " << c.balance);
        Engine::Application::SetInternetReachability(c.online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : Engine::NetworkReachability::NotReachable);
        ShowWonStage(c.balance);
        EXPECT_EQ(Pressable(), c.pressable);
        Hide();
    }
}

TEST_F(UpgradeEndStageTest, ExtraMoneyCreditsOneHundredPerCounterStepWithoutRefreshingTheLabel)
{
    LoadRewarded();
    store->SetInt(StoredKeys::Money, 12);
    int labelRefreshes = 0;
    Money::UpdateMoneyLabel.AddListener([&] { ++labelRefreshes; });
    EXPECT_EQ(panel->RewardedMoney(), 100);

    // Called directly on the panel, without a menu being shown first.
    panel->CallExtraMoney();
    EXPECT_EQ(MainEvents(), (Strings{"video_ads_available more_money_on_end_stage", "video_ads_started more_money_on_end_stage"}));
    WatchAdvertisement();
    EXPECT_EQ(Money::SoftCurrency(), 112);
    // The store already holds 12 + 100 = 112, but the listener was not called, so the label needs
    // a refresh from elsewhere to show the new balance.
    EXPECT_EQ(labelRefreshes, 0);
}

TEST_F(UpgradeEndStageTest, NumberKeysPressTheThreeOffers)
{
    LoadRewarded();
    ShowWonStage(100);
    // The counters are wrapped in functions so that they are read after the key press, not when
    // the table is built.
    const std::pair<Engine::KeyCode, std::function<int()>> keys[] = {
        {Engine::KeyCode::Alpha2, [this] { return panel->HpDeal.Counter; }},
        {Engine::KeyCode::Alpha3, [this] { return panel->DpDeal.Counter; }},
    };
    for (const auto& [key, counter] : keys) {
        // Each press gets its own frame and is released afterwards, so that one key cannot be
        // taken for the next.
        Engine::Input::NewFrame(1.0f / 60.0f);
        Engine::Input::SetKey(key, true);
        Step();
        EXPECT_EQ(counter(), 1);
        Engine::Input::SetKey(key, false);
    }
    Engine::Input::NewFrame(1.0f / 60.0f);
    Engine::Input::SetKey(Engine::KeyCode::Alpha1, true);
    Step();
    EXPECT_EQ(MainEvents().back(), "video_ads_started call_more_unit");
    // Two first-step upgrades cost 10 each, 100 - 20 = 80, and the units key took nothing.
    EXPECT_EQ(Money::SoftCurrency(), 80);
}

} // namespace
} // namespace Velk::UI::Testing
