/*
 * Turns analytics events into ordered JSON, from single values up to a whole record, and a record
 * into one newline-ended line of text.
 */
#include "platform/services/AnalyticsEvent.h"

namespace Engine {

nlohmann::ordered_json ToJson(const AnalyticsValue& value)
{
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json ToJson(const AnalyticsParams& params)
{
    // Starting from an explicit object makes empty parameters come out as {} and not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) object[name] = ToJson(value);
    return object;
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const
{
    nlohmann::ordered_json record;
    record["time"] = time;
    record["name"] = name;
    // The qualifier is needed because the member ToJson hides the free functions of that name.
    record["params"] = Engine::ToJson(params);
    return record;
}

std::string ToJsonLine(const nlohmann::ordered_json& record)
{
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace Engine
