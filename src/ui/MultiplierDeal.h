#pragma once

#include "ui/UpgradeDeal.h"

namespace Velk::UI {

// A deal that sets one of the ship's stat multipliers: 1.2 on the first grant, 1.3 on the
// second, and so on (set, not added), for 10, 20, 30, ... soft currency. The health and damage
// deals differ only in the multiplier they set and their placement.
class MultiplierDeal : public UpgradeDeal {
public:
    // The multiplier the next grant sets, as a percentage gain: "+20%", "+30%", ...
    std::string DispalayText() const override;
    int Cost() const override { return 10 * Counter + 10; }
    void Init() override;

    // The multiplier the next grant sets.
    float NextMod() const { return 1.2f + 0.1f * static_cast<float>(Counter); }

protected:
    virtual void SetMod(Core::Ship& player, float mod) const = 0;
};

} // namespace Velk::UI
