#pragma once

#include "ui/UpgradeDeal.h"

namespace Velk::UI {

// More damage: sets the ship's damage multiplier to 1.2 on the first grant, 1.3 on the second,
// and so on (set, not added), for 10, 20, 30, ... soft currency.
class MoreDpDeal final : public UpgradeDeal {
public:
    std::string PlacemantName() const override;
    // The multiplier the next grant sets, as a percentage gain: "+20%", "+30%", ...
    std::string DispalayText() const override;
    int Cost() const override { return 10 * Counter + 10; }
    void Init() override;

    // The multiplier the next grant sets.
    float NextMod() const { return 1.2f + 0.1f * static_cast<float>(Counter); }
};

} // namespace Velk::UI
