/*
 * Builds the offer's text and grant action from one shared Counter, so label, price and multiplier
 * advance together.
 */
#include "ui/MultiplierDeal.h"

#include "core/Ship.h"

namespace Velk::UI {

std::string MultiplierDeal::DispalayText() const { return Signed(10 * Counter + 20) + "%"; }

void MultiplierDeal::Init()
{
    isUseAds = false;
    DealAction = [this](Core::Ship* player) {
        // NextMod must be read before Counter rises: at 0 this grant sets 1.2, and the next offer
        // shows "+30%".
        SetMod(*player, NextMod());
        ++Counter;
    };
}

} // namespace Velk::UI
