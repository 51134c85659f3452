/*
 * Builds a time-stamped JSON record for each event and hands it to Send, which appends it to the
 * file, if there is one, and then remembers it in a bounded list.
 */
#include "platform/services/EngineAnalytics.h"

#include "platform/services/Timestamp.h"

namespace Engine {

EngineAnalytics::EngineAnalytics(const std::filesystem::path& dataDirectory)
    : toFile_(!dataDirectory.empty()), file_(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / RelativePath)
{
}

std::filesystem::path EngineAnalytics::FilePath() const { return toFile_ ? file_.Path() : std::filesystem::path(); }

bool EngineAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params)
{
    nlohmann::ordered_json record;
    record["time"] = Timestamp::IsoUtc();
    record["name"] = name;
    record["params"] = ToJson(params);
    return Send(std::move(record));
}

bool EngineAnalytics::SendEvent(const std::string& name, const AnalyticsValue& value, int version, const std::string& prefix)
{
    nlohmann::ordered_json record;
    record["time"] = Timestamp::IsoUtc();
    record["name"] = name;
    record["value"] = ToJson(value);
    record["version"] = version;
    record["prefix"] = prefix;
    return Send(std::move(record));
}

bool EngineAnalytics::Send(nlohmann::ordered_json record)
{
    // Append returns how many lines it wrote, so 1 means this record was written; the line must be
    // made before the record is moved away below.
    bool ok = !toFile_ || file_.Append({ToJsonLine(record)}, true) == 1;
    sent_.push_back(std::move(record));
    // Records are remembered even when the write failed; the 1001st pushes out the oldest.
    if (sent_.size() > HistoryLimit) sent_.erase(sent_.begin());
    return ok;
}

} // namespace Engine
