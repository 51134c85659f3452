/*
 * Offers a batch of crew that grows by one with each grant, and raises the owner's event with its
 * size.
 */
#include "ui/ExtraUnitDeal.h"

#include "ads/AnalyticsEvents.h"
#include "platform/core/Debug.h"

namespace Velk::UI {

std::string ExtraUnitDeal::PlacemantName() const { return Ads::AnalyticsEvents::Placement::CallMoreUnit; }

std::string ExtraUnitDeal::DispalayText() const { return Signed(UnitsOffered()); }

void ExtraUnitDeal::Init()
{
    isUseAds = false;
    DealAction = [this](Core::Ship*) {
        if (ExtraUnitAction != nullptr) ExtraUnitAction->Invoke(UnitsOffered());
        else Engine::Debug::LogError("ExtraUnitDeal: no ExtraUnitAction to raise; " + std::to_string(UnitsOffered()) +
                                     " units were granted and not added (the upgrade panel sets it when it wakes)");
        // Raised after the event, so listeners get the number that was on offer: 4 at Counter 0,
        // then 5.
        ++Counter;
    };
}

} // namespace Velk::UI
