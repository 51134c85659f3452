#include "ui/MoreDpDeal.h"

#include "ads/AnalyticsEvents.h"
#include "battle/IUpgradable.h"
#include "core/Ship.h"

namespace Velk::UI {

std::string MoreDpDeal::PlacemantName() const { return Ads::AnalyticsEvents::Placement::CallDpUpgrade; }

std::string MoreDpDeal::DispalayText() const { return Signed(10 * Counter + 20) + "%"; }

void MoreDpDeal::Init()
{
    isUseAds = false;
    DealAction = [this](Core::Ship* player) {
        player->GetSystem<Upgrades::IUpgradable>()->SetDamageMod(NextMod());
        ++Counter;
    };
}

} // namespace Velk::UI
