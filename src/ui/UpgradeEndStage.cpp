/*
 * Offers three ship upgrades and an extra-money reward at the end of a stage. A click goes to
 * BuyUpgrade, which pays with soft currency when the balance allows and otherwise requests a
 * rewarded advertisement; both ways run the deal's DealAction and then redraw captions and
 * buttons. Only the advertisement way marks the deal as used and tells the score menu that a bonus
 * was taken. The deals live inside the panel, and the button handlers and reward callbacks refer
 * to them there.
 */
#include "ui/UpgradeEndStage.h"

#include "ads/AdvertManager.h"
#include "ads/AnalyticsEvents.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"
#include "ui/ScoreMenu.h"
#include "ui/StartScreen.h"

#include <string>

namespace Velk::UI {

namespace {

using Ads::AdvertManager;
using Ads::AnalyticsEvents;

std::string Price(int cost) { return std::to_string(cost) + "$"; }

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr) object->SetActive(active);
}

// Records whether a rewarded advertisement was ready and the device connected at the moment one
// was asked for, so it is called before the show request.
void ReportAvailability(const std::string& placement)
{
    AnalyticsEvents::SendVideoAdsAvailable(AnalyticsEvents::Rewarded, placement,
                                           AdvertManager::AdStatus(AdvertManager::RewardedAdID), AdvertManager::isConnect());
}

} // namespace

// Sets in code the references that templates set through AuthoredFields. Awake reads the buttons
// only once to attach handlers, so a button wired after Awake gets no click handler from it.
void UpgradeEndStage::Wire(const Wiring& w)
{
    _player = w.player;
    _startScreen = w.startScreen;
    MoreUnitButton = w.moreUnitButton;
    HpUpgradeButton = w.hpUpgradeButton;
    DpUpgradeButton = w.dpUpgradeButton;
    MoreUnitText = w.moreUnitText;
    HpUpgradText = w.hpUpgradText;
    DpUpgradText = w.dpUpgradText;
    _callExtraMoneyCounter = w.callExtraMoneyCounter;
    MoreUnitCostText = w.moreUnitCostText;
    HpUpgradCostText = w.hpUpgradCostText;
    DpUpgradCostText = w.dpUpgradCostText;
    MoreUnitAdIcon = w.moreUnitAdIcon;
    HpUpgradAdIcon = w.hpUpgradAdIcon;
    DpUpgradAdIcon = w.dpUpgradAdIcon;
}

void UpgradeEndStage::Awake()
{
    // The deal keeps the address of this panel's event, so the event must live as long as the
    // deal. It is set ahead of Init so that the deal is complete when its action is installed.
    UnitDeal.ExtraUnitAction = &OnExtraUnits;
    // Init must run before any click: BuyUpgrade calls DealAction unchecked, and calling an empty
    // std::function throws.
    UnitDeal.Init();
    HpDeal.Init();
    DpDeal.Init();
    const std::pair<Engine::Button*, UpgradeDeal*> offers[] = {
        {MoreUnitButton.get(), &UnitDeal}, {HpUpgradeButton.get(), &HpDeal}, {DpUpgradeButton.get(), &DpDeal}};
    for (const auto& offer : offers) {
        // A named copy: Clang before 16 cannot capture a structured binding.
        UpgradeDeal* deal = offer.second;
        // A missing button is skipped, and its deal still takes part in the text updates. The
        // captured pointer refers to a member of this panel, not to the local array.
        if (offer.first != nullptr) offer.first->onClick.AddListener(*this, [this, deal] { BuyUpgrade(*deal); });
    }
    UpdateText();
    UpdateStatus();
}

// Lifts the once-per-showing limit on advertisement grants. Counters are untouched, so prices stay
// where earlier grants left them. Buttons do not change until UpdateStatus runs.
void UpgradeEndStage::ResetAdsWatch()
{
    UnitDeal.isUseAds = false;
    HpDeal.isUseAds = false;
    DpDeal.isUseAds = false;
}

void UpgradeEndStage::UpdateText()
{
    RefreshUpgradeText(MoreUnitText.get(), MoreUnitCostText.get(), MoreUnitAdIcon.get(), UnitDeal);
    RefreshUpgradeText(HpUpgradText.get(), HpUpgradCostText.get(), HpUpgradAdIcon.get(), HpDeal);
    RefreshUpgradeText(DpUpgradText.get(), DpUpgradCostText.get(), DpUpgradAdIcon.get(), DpDeal);
}

void UpgradeEndStage::RefreshUpgradeText(Engine::Text* text, Engine::Text* costText, Engine::GameObject* adIcon,
                                         const UpgradeDeal& deal)
{
    if (text != nullptr) text->SetText(deal.DispalayText());
    // Price and advertisement icon exclude each other. If the balance covers the cost, the price
    // shows and the icon hides; if not, the icon tells the player that the offer is paid by
    // watching.
    const bool enough = Money::isEnoughMoney(deal.Cost());
    if (costText != nullptr) {
        // The text is written even when the label is about to be hidden, so it is current once the
        // label shows again.
        costText->SetText(Price(deal.Cost()));
        costText->gameObject()->SetActive(enough);
    }
    SetActive(adIcon, !enough);
}

void UpgradeEndStage::RefreshButton(Engine::Button* button, const UpgradeDeal& deal) const
{
    if (button == nullptr) return;
    // Clickable if either way of paying is open and no advertisement grant was used. Offline with
    // too little money gives false, offline with enough gives true, and isUseAds gives false even
    // for a player who could pay.
    button->SetInteractable(!deal.isUseAds && (AdvertManager::isConnect() || Money::isEnoughMoney(deal.Cost())));
}

void UpgradeEndStage::UpdateStatus()
{
    RefreshButton(MoreUnitButton.get(), UnitDeal);
    RefreshButton(HpUpgradeButton.get(), HpDeal);
    RefreshButton(DpUpgradeButton.get(), DpDeal);
}

void UpgradeEndStage::BuyUpgrade(UpgradeDeal& deal)
{
    // Checked before anything is spent: a purchase with no ship to apply it to would only lose money.
    if (!_player) {
        Engine::Debug::LogError("UpgradeEndStage on \"" + gameObject()->name + "\": \"_player\" is not set, so \"" +
                                deal.PlacemantName() + "\" cannot be granted; point it at the player's ship");
        return;
    }
    // The money is taken by this call, so the action must follow on success. Money purchases leave
    // isUseAds alone, so the same offer can be bought again while the balance lasts.
    if (Money::TryBuyForMoney(deal.Cost())) {
        deal.DealAction(_player.get());
        // Redrawn after the action, since a grant changes the deal's next price and strength. All
        // three offers are refreshed because the spent money may have put the others out of reach.
        UpdateText();
        UpdateStatus();
        return;
    }
    ReportAvailability(deal.PlacemantName());
    // The panel outlives any advertisement it asks for (both end with the scene), so the reward may
    // hold it; it is bound to the panel all the same, so a reward arriving after a reload is dropped.
    AdvertManager::OnReward.Add(*this, [this, &deal](const Engine::AdReward&) {
        // Checked again because the ship may be destroyed between the request and the reward.
        if (!_player) {
            Engine::Debug::LogError("UpgradeEndStage: the player's ship went while the advertisement for \"" +
                                    deal.PlacemantName() + "\" played; nothing granted");
            return;
        }
        deal.DealAction(_player.get());
        // Set before UpdateStatus below, which reads it to grey the button out.
        deal.isUseAds = true;
        MarkBonusTaken();
        UpdateText();
        UpdateStatus();
    });
    AdvertManager::ShowRewardAd(deal.PlacemantName());
}

// Reaches the score menu through the start screen, as the panel holds no reference of its own. If
// either link is missing, the upgrade already granted stays and only the mark is lost, with an
// error logged.
void UpgradeEndStage::MarkBonusTaken() const
{
    // Tells the level flow to skip the interstitial that would otherwise follow this menu.
    StartScreen* start = _startScreen.get();
    ScoreMenu* menu = start != nullptr ? start->scoreMenu.get() : nullptr;
    if (menu == nullptr) {
        Engine::Debug::LogError("UpgradeEndStage on \"" + gameObject()->name +
                                "\": no score menu through \"_startScreen\" (and its \"scoreMenu\") to mark the bonus on");
        return;
    }
    menu->isGetBonus = true;
}

void UpgradeEndStage::CallExtraMoney()
{
    // The amount is fixed when the advertisement is requested, while the balance is read when the
    // reward arrives. With 100 at the request, 130 at the payout and a reward of 50, the result is
    // 180.
    const int reward = RewardedMoney();
    AdvertManager::OnReward.Add(*this, [reward](const Engine::AdReward&) { Money::SetSoftCurrency(Money::SoftCurrency() + reward); });
    ReportAvailability(kExtraMoneyPlacement);
    AdvertManager::ShowRewardAd(kExtraMoneyPlacement);
}

// The underscored and shortened keys are what authored data must spell, so they have to stay
// exactly as written. The methods let authored buttons trigger the offers by name.
void UpgradeEndStage::AuthoredFields(Engine::ComponentFields<UpgradeEndStage>& fields)
{
    fields.Field("_player", &UpgradeEndStage::_player)
        .Field("_startScreen", &UpgradeEndStage::_startScreen)
        .Field("MoreUnitButton", &UpgradeEndStage::MoreUnitButton)
        .Field("HpUpgradeButton", &UpgradeEndStage::HpUpgradeButton)
        .Field("DpUpgradeButton", &UpgradeEndStage::DpUpgradeButton)
        .Field("MoreUnitText", &UpgradeEndStage::MoreUnitText)
        .Field("HpUpgradText", &UpgradeEndStage::HpUpgradText)
        .Field("DpUpgradText", &UpgradeEndStage::DpUpgradText)
        .Field("_callExtraMoneyCounter", &UpgradeEndStage::_callExtraMoneyCounter)
        .Field("MoreUnitCostText", &UpgradeEndStage::MoreUnitCostText)
        .Field("HpUpgradCostText", &UpgradeEndStage::HpUpgradCostText)
        .Field("DpUpgradCostText", &UpgradeEndStage::DpUpgradCostText)
        .Field("MoreUnitAdIcon", &UpgradeEndStage::MoreUnitAdIcon)
        .Field("HpUpgradAdIcon", &UpgradeEndStage::HpUpgradAdIcon)
        .Field("DpUpgradAdIcon", &UpgradeEndStage::DpUpgradAdIcon)
        .Field("OnExtraUnits", &UpgradeEndStage::OnExtraUnits)
        .Method("CallMoreUnit", &UpgradeEndStage::CallMoreUnit)
        .Method("CallHpUpgrade", &UpgradeEndStage::CallHpUpgrade)
        .Method("CallDpUpgrade", &UpgradeEndStage::CallDpUpgrade)
        .Method("CallExtraMoney", &UpgradeEndStage::CallExtraMoney);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::UpgradeEndStage, "Velk.UI.UpgradeEndStage",
                  [](auto& f) { Velk::UI::UpgradeEndStage::AuthoredFields(f); });
