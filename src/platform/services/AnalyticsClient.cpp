/*
 * Queues analytics events in memory and moves them, oldest first, from the buffer to a bounded
 * history once Flush has dealt with them. The timestamp is taken when an event is added, so a late
 * flush does not shift it. An empty data directory turns file output off for the client's
 * lifetime.
 */
#include "platform/services/AnalyticsClient.h"

#include "platform/core/Debug.h"
#include "platform/services/Timestamp.h"

namespace Engine {

AnalyticsClient::AnalyticsClient(const std::filesystem::path& dataDirectory)
    : toFile_(!dataDirectory.empty()), file_(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / RelativePath)
{
}

std::filesystem::path AnalyticsClient::FilePath() const { return toFile_ ? file_.Path() : std::filesystem::path(); }

void AnalyticsClient::AddEvent(const std::string& name, AnalyticsParams params)
{
    if (buffered_.size() >= BufferLimit) {
        Debug::LogWarning("Analytics: buffer full, dropped the oldest event \"" + buffered_.front().name + "\"");
        buffered_.erase(buffered_.begin());
    }
    buffered_.push_back(AnalyticsEvent{Timestamp::IsoUtc(), name, std::move(params)});
}

bool AnalyticsClient::Flush()
{
    if (buffered_.empty()) return true;
    std::size_t done = buffered_.size();
    if (toFile_) {
        std::vector<std::string> lines;
        lines.reserve(buffered_.size());
        for (const AnalyticsEvent& event : buffered_) lines.push_back(ToJsonLine(event.ToJson()));
        // The result is used as the number of leading events written: with 5 buffered and a result
        // of 3, the first 3 move to the history and the last 2 wait for the next Flush.
        done = file_.Append(lines, true);
    }
    written_.insert(written_.end(), std::make_move_iterator(buffered_.begin()),
        std::make_move_iterator(buffered_.begin() + static_cast<std::ptrdiff_t>(done)));
    buffered_.erase(buffered_.begin(), buffered_.begin() + static_cast<std::ptrdiff_t>(done));
    if (written_.size() > HistoryLimit) {
        written_.erase(written_.begin(), written_.end() - static_cast<std::ptrdiff_t>(HistoryLimit));
    }
    return buffered_.empty();
}

} // namespace Engine
