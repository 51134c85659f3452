#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// Analytics parameter values are 32-bit integers, booleans or texts. A string literal becomes
// text, never bool.
using AnalyticsValue = std::variant<int, bool, std::string>;
// Parameters keep the order in which the game added them; a repeated name keeps its first
// place and takes the later value, as a JSON object would.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string time;  // ISO-8601 UTC, when the game reported it
    std::string name;
    AnalyticsParams params;

    // {"time": ..., "name": ..., "params": {...}} with params in insertion order.
    nlohmann::ordered_json ToJson() const;
};

nlohmann::ordered_json ToJson(const AnalyticsValue& value);
nlohmann::ordered_json ToJson(const AnalyticsParams& params);

// One line of JSON. Text that is not valid UTF-8 (a player-typed name, say) is written with
// replacement characters rather than lost with the whole event.
std::string ToJsonLine(const nlohmann::ordered_json& record);

} // namespace Engine
