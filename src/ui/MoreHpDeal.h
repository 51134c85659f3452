#pragma once

#include "ui/MultiplierDeal.h"

namespace Velk::UI {

// More health: the ship's health multiplier.
class MoreHpDeal final : public MultiplierDeal {
public:
    std::string PlacemantName() const override;

protected:
    void SetMod(Core::Ship& player, float mod) const override;
};

} // namespace Velk::UI
