#pragma once

#include "platform/services/AnalyticsEvent.h"
#include "platform/services/JsonLinesFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// The engine's own analytics channel: every event is written at once, unbuffered, to
// `analytics/engine.jsonl` under the data directory.
//   custom event: {"time", "name", "params": {...}}
//   plain event:  {"time", "name", "value", "version", "prefix"}
// Like the main client it never fails visibly, and without a data directory it only keeps
// the records in memory.
class EngineAnalytics {
public:
    static constexpr const char* RelativePath = "analytics/engine.jsonl";
    static constexpr std::size_t HistoryLimit = 1000;

    explicit EngineAnalytics(const std::filesystem::path& dataDirectory = {});

    // Both return whether the record reached the file (always true in memory).
    bool CustomEvent(const std::string& name, const AnalyticsParams& params = {});
    bool SendEvent(const std::string& name, const AnalyticsValue& value, int version = 1, const std::string& prefix = "");

    // The most recent records sent, oldest first, exactly as written.
    const std::vector<nlohmann::ordered_json>& Sent() const { return sent_; }
    std::filesystem::path FilePath() const;

private:
    bool Send(nlohmann::ordered_json record);

    bool toFile_;
    JsonLinesFile file_;
    std::vector<nlohmann::ordered_json> sent_;
};

} // namespace Engine
