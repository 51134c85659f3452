#pragma once

#include "platform/events/Event.h"
#include "ui/UpgradeDeal.h"

#include <limits>

namespace Velk::UI {

// More crew: Counter + 4 units per grant. Its price is out of reach on purpose, so the offer
// always goes through an advertisement.
class ExtraUnitDeal final : public UpgradeDeal {
public:
    static constexpr int kBaseUnits = 4;

    // Raised with the number of units to add; the owning panel points it at its own event, whose
    // listeners (authored in the scene) put the crew aboard.
    Engine::Event<int>* ExtraUnitAction = nullptr;

    std::string PlacemantName() const override;
    // "+4" for the first grant, then "+5", ...
    std::string DispalayText() const override;
    int Cost() const override { return std::numeric_limits<int>::max(); }
    void Init() override;

    int UnitsOffered() const { return Counter + kBaseUnits; }
};

} // namespace Velk::UI
