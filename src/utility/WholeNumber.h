#pragma once

#include <string>

namespace Velk::Utility {

// A figure shown to the player rounded to a whole number, as "%.0f" writes it ("-0" as "0");
// written every step for every label, so whole numbers within a long's range skip printf.
std::string WholeNumber(float value);

} // namespace Velk::Utility
