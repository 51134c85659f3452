#pragma once

#include "platform/services/AnalyticsEvent.h"
#include "platform/services/JsonLinesFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// The main analytics channel. Events wait in a buffer until the game flushes, then go to
// `analytics/events.jsonl` under the data directory as one JSON object per line.
// Reporting never fails visibly: a flush that cannot write keeps the rest buffered for the
// next one and logs why. Without a data directory the client only keeps events in memory.
class AnalyticsClient {
public:
    static constexpr const char* RelativePath = "analytics/events.jsonl";
    // Bounds on what stays in memory when flushes keep failing or a run goes on for days.
    static constexpr std::size_t BufferLimit = 10000;
    static constexpr std::size_t HistoryLimit = 1000;

    explicit AnalyticsClient(const std::filesystem::path& dataDirectory = {});

    void AddEvent(const std::string& name, AnalyticsParams params = {});
    // Writes every buffered event; true when the buffer is empty afterwards.
    bool Flush();

    // Events added and not yet written, oldest first.
    const std::vector<AnalyticsEvent>& Buffered() const { return buffered_; }
    // The most recent events written by Flush, oldest first.
    const std::vector<AnalyticsEvent>& Written() const { return written_; }
    // Empty when the client keeps events in memory only.
    std::filesystem::path FilePath() const;

private:
    bool toFile_;
    JsonLinesFile file_;
    std::vector<AnalyticsEvent> buffered_;
    std::vector<AnalyticsEvent> written_;
};

} // namespace Engine
