#include "ui/UpgradeDeal.h"

namespace Velk::UI {

std::string UpgradeDeal::Signed(int value)
{
    // Offers only ever grow, but a negative figure must not read as "+-3".
    return value < 0 ? std::to_string(value) : "+" + std::to_string(value);
}

} // namespace Velk::UI
