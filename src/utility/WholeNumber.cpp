#include "utility/WholeNumber.h"

#include <cmath>
#include <cstdio>

namespace Velk::Utility {

std::string WholeNumber(float value)
{
    const double whole = std::round(static_cast<double>(value)) + 0.0;
    if (std::fabs(whole) < 1e15) return std::to_string(static_cast<long long>(whole));
    // Huge, infinite or not a number.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

} // namespace Velk::Utility
