#include "ui/InGameUI.h"

#include "ads/AdvertManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/Money.h"

#include <string>

namespace Velk::UI {

void InGameUI::Awake()
{
    Instance = Engine::Ref<InGameUI>(this);
    Money::UpdateMoneyLabel.AddListener(*this, [this] { UpdateMoney(); });
    Ads::AdvertManager::OnLoadScreenStateChange.AddListener(*this, [this](bool shown) {
        if (Engine::GameObject* screen = AdsLoadingGameobject.get()) screen->SetActive(shown);
    });
    UpdateMoney();
}

void InGameUI::UpdateMoney()
{
    if (Engine::Text* text = MoneyText.get()) text->SetText(std::to_string(Money::SoftCurrency()));
}

void InGameUI::TakeChest(int count)
{
    Money::SetSoftCurrency(Money::SoftCurrency() + count);
    UpdateMoney();
}

void InGameUI::AuthoredFields(Engine::ComponentFields<InGameUI>& fields)
{
    fields.Field("MoneyText", &InGameUI::MoneyText).Field("AdsLoadingGameobject", &InGameUI::AdsLoadingGameobject);
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::InGameUI, "Velk.UI.InGameUI", [](auto& f) { Velk::UI::InGameUI::AuthoredFields(f); });
