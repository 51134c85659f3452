#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Flotsam {

// "1-200", "3,7,9" or "1-5,10": the seed and level lists of the balance tool. Numbers must lie
// in [min, max] and appear once; ranges run upward. On a bad list `error` says what is wrong.
std::optional<std::vector<std::uint32_t>> ParseNumberList(std::string_view text, std::uint32_t min, std::uint32_t max,
                                                          std::string& error);

} // namespace Flotsam
