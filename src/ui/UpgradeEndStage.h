#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "ui/ExtraUnitDeal.h"
#include "ui/MoreDpDeal.h"
#include "ui/MoreHpDeal.h"

namespace Engine {
class Button;
class GameObject;
class Text;
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Core {
class Ship;
}

namespace Velk::UI {

class StartScreen;

// The upgrade panel of the score menu: three offers (more crew, more health, more damage), each
// bought with soft currency when the balance covers it and otherwise paid for by a rewarded
// advertisement. It also serves the extra-money advertisement offered after a level's last stage.
//
// The deals live as long as the panel, one scene load: the reload after a level starts them at 0.
class UpgradeEndStage : public Engine::Behaviour {
public:
    // Placement of the extra-money advertisement.
    static constexpr const char* kExtraMoneyPlacement = "more_money_on_end_stage";

    MoreDpDeal DpDeal;
    MoreHpDeal HpDeal;
    ExtraUnitDeal UnitDeal;
    // Raised with the number of crew units to add to the player's ship; listeners are authored.
    Engine::Event<int> OnExtraUnits;

    // Extra-money reward: 100 for each step of the authored counter, plus 100.
    int RewardedMoney() const { return _callExtraMoneyCounter * 100 + 100; }

    // Wires the buttons and the deals and draws the offers.
    void Awake() override;

    // A new won stage: every offer can be taken through an advertisement again.
    void ResetAdsWatch();
    // Captions, prices and advertisement icons.
    void UpdateText();
    // Which offers can be pressed: not taken through an advertisement since the reset, and
    // either affordable or, online, payable by an advertisement.
    void UpdateStatus();
    void RefreshUpgradeText(Engine::Text* text, Engine::Text* costText, Engine::GameObject* adIcon, const UpgradeDeal& deal);
    // Pays with soft currency when it can, otherwise asks for a rewarded advertisement whose
    // reward grants the deal.
    void BuyUpgrade(UpgradeDeal& deal);

    void CallMoreUnit() { BuyUpgrade(UnitDeal); }
    void CallHpUpgrade() { BuyUpgrade(HpDeal); }
    void CallDpUpgrade() { BuyUpgrade(DpDeal); }
    // The extra-money advertisement; its reward credits RewardedMoney.
    void CallExtraMoney();

    // Template fields: "_player", "_startScreen", "MoreUnitButton", "HpUpgradeButton",
    // "DpUpgradeButton", "MoreUnitText", "HpUpgradText", "DpUpgradText", "_callExtraMoneyCounter",
    // "MoreUnitCostText", "HpUpgradCostText", "DpUpgradCostText", "MoreUnitAdIcon",
    // "HpUpgradAdIcon", "DpUpgradAdIcon".
    static void AuthoredFields(Engine::ComponentFields<UpgradeEndStage>& fields);

    // For scenes built in code (tests, tools); authored scenes set these through the fields.
    struct Wiring {
        Core::Ship* player = nullptr;
        StartScreen* startScreen = nullptr;
        Engine::Button* moreUnitButton = nullptr;
        Engine::Button* hpUpgradeButton = nullptr;
        Engine::Button* dpUpgradeButton = nullptr;
        Engine::Text* moreUnitText = nullptr;
        Engine::Text* hpUpgradText = nullptr;
        Engine::Text* dpUpgradText = nullptr;
        int callExtraMoneyCounter = 0;
        Engine::Text* moreUnitCostText = nullptr;
        Engine::Text* hpUpgradCostText = nullptr;
        Engine::Text* dpUpgradCostText = nullptr;
        Engine::GameObject* moreUnitAdIcon = nullptr;
        Engine::GameObject* hpUpgradAdIcon = nullptr;
        Engine::GameObject* dpUpgradAdIcon = nullptr;
    };
    // Must be called before the panel wakes, as authored fields are.
    void Wire(const Wiring& wiring);

private:
    void RefreshButton(Engine::Button* button, const UpgradeDeal& deal) const;
    void MarkBonusTaken() const;

    Engine::Ref<Core::Ship> _player;
    Engine::Ref<StartScreen> _startScreen;
    Engine::Ref<Engine::Button> MoreUnitButton;
    Engine::Ref<Engine::Button> HpUpgradeButton;
    Engine::Ref<Engine::Button> DpUpgradeButton;
    Engine::Ref<Engine::Text> MoreUnitText;
    Engine::Ref<Engine::Text> HpUpgradText;
    Engine::Ref<Engine::Text> DpUpgradText;
    // Authored only; nothing in the game changes it.
    int _callExtraMoneyCounter = 0;
    Engine::Ref<Engine::Text> MoreUnitCostText;
    Engine::Ref<Engine::Text> HpUpgradCostText;
    Engine::Ref<Engine::Text> DpUpgradCostText;
    Engine::Ref<Engine::GameObject> MoreUnitAdIcon;
    Engine::Ref<Engine::GameObject> HpUpgradAdIcon;
    Engine::Ref<Engine::GameObject> DpUpgradAdIcon;
};

} // namespace Velk::UI
