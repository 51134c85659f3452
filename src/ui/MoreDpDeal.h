#pragma once

#include "ui/MultiplierDeal.h"

namespace Velk::UI {

// More damage: the ship's damage multiplier.
class MoreDpDeal final : public MultiplierDeal {
public:
    std::string PlacemantName() const override;

protected:
    void SetMod(Core::Ship& player, float mod) const override;
};

} // namespace Velk::UI
