/*
 * Passes the multiplier from MultiplierDeal to the ship's IUpgradable system, which the ship must
 * have, as its health modifier.
 */
#include "ui/MoreHpDeal.h"

#include "ads/AnalyticsEvents.h"
#include "battle/IUpgradable.h"
#include "core/Ship.h"

namespace Velk::UI {

std::string MoreHpDeal::PlacemantName() const { return Ads::AnalyticsEvents::Placement::CallHpUpgrade; }

void MoreHpDeal::SetMod(Core::Ship& player, float mod) const { player.GetSystem<Upgrades::IUpgradable>()->SetHealtyMod(mod); }

} // namespace Velk::UI
