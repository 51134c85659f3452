/*
 * Passes the multiplier from MultiplierDeal to the ship's IUpgradable system, which the ship must
 * have, as its damage modifier.
 */
#include "ui/MoreDpDeal.h"

#include "ads/AnalyticsEvents.h"
#include "battle/IUpgradable.h"
#include "core/Ship.h"

namespace Velk::UI {

std::string MoreDpDeal::PlacemantName() const { return Ads::AnalyticsEvents::Placement::CallDpUpgrade; }

void MoreDpDeal::SetMod(Core::Ship& player, float mod) const { player.GetSystem<Upgrades::IUpgradable>()->SetDamageMod(mod); }

} // namespace Velk::UI
