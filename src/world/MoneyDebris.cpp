/*
 * Adds the payout in front of the base pick-up steps; the guard against a second touch sits in
 * Deactivator::OnTriggerEnter.
 */
#include "world/MoneyDebris.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/Money.h"
#include "utility/VibroMaster.h"

namespace Velk::World {

void MoneyDebris::Deactivate()
{
    Utility::VibroMaster::UseHaptic(Engine::HapticTypes::LightImpact);
    UI::Money::SetSoftCurrency(UI::Money::SoftCurrency() + count);
    // Raised after the new balance is set, so a listener reading it sees the sum: 40 plus a count
    // of 10 gives 50.
    UI::Money::UpdateMoneyLabel.Invoke();
    Deactivator::Deactivate();
}

void MoneyDebris::AuthoredFields(Engine::ComponentFields<MoneyDebris>& fields)
{
    fields.Field("count", &MoneyDebris::count);
}

} // namespace Velk::World

FLOTSAM_COMPONENT(Velk::World::MoneyDebris, "Velk.World.MoneyDebris",
                  [](auto& f) { Velk::World::MoneyDebris::AuthoredFields(f); });
