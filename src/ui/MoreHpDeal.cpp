#include "ui/MoreHpDeal.h"

#include "ads/AnalyticsEvents.h"
#include "battle/IUpgradable.h"
#include "core/Ship.h"

namespace Velk::UI {

std::string MoreHpDeal::PlacemantName() const { return Ads::AnalyticsEvents::Placement::CallHpUpgrade; }

std::string MoreHpDeal::DispalayText() const { return Signed(10 * Counter + 20) + "%"; }

void MoreHpDeal::Init()
{
    isUseAds = false;
    DealAction = [this](Core::Ship* player) {
        player->GetSystem<Upgrades::IUpgradable>()->SetHealtyMod(NextMod());
        ++Counter;
    };
}

} // namespace Velk::UI
