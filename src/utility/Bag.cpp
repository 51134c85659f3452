/*
 * Holds the bag code that needs no template parameter: weight text, the failed-draw log and the
 * sum comparison.
 */
#include "utility/Bag.h"

#include "platform/core/Debug.h"

#include <algorithm>
#include <charconv>

namespace Velk::Utility::BagDetail {

std::string ShowWeight(float weight)
{
    // Shortest text that reads back as the same float: "1.5", not "1.500000".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, weight);
    return std::string(text, result.ptr);
}

void ReportNoEntry(float target, float total)
{
    Engine::Debug::LogError("Error " + ShowWeight(target) + "/" + ShowWeight(total));
}

bool SameWeight(float stored, float computed)
{
    // The tolerance scales only above 1: a sum of 100 allows about 0.001, a sum of 0.2 allows
    // 0.00001.
    return std::fabs(stored - computed) <= 1e-5f * std::max(1.0f, std::fabs(computed));
}

} // namespace Velk::Utility::BagDetail
