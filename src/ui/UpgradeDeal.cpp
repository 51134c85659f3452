#include "ui/UpgradeDeal.h"

namespace Velk::UI {

std::string UpgradeDeal::Signed(int value)
{
    // Offers only ever grow, but a negative figure must not read as "+-3".
    if (value < 0) return std::to_string(value);
    // Appended rather than "+" + number: GCC 12 at -O3 misreads the prepend as an overlapping copy.
    std::string text = "+";
    return text.append(std::to_string(value));
}

} // namespace Velk::UI
