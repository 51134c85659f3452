/*
 * Fans each log line out to stderr, an optional file and the registered sinks, all held in one
 * process-wide LogState. Log, LogWarning and LogError go through Write, which tests each
 * destination separately, so quiet silences stderr alone. LogCapture is a sink with a lifetime: it
 * registers on construction, collects entries and unregisters on destruction.
 */
#include "platform/core/Debug.h"

#include "platform/services/LogFile.h"

#include <cstdio>
#include <map>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::unique_ptr<LogFile> file;
    bool quiet = false;
    int nextSinkId = 1;
    std::map<int, Debug::Sink> sinks;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
    }
}

} // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message)
{
    LogState& s = State();
    if (!s.quiet) {
        // Messages carry what users typed and named (paths, commands): escaped, so that every
        // entry stays one line and none can pass for another.
        const std::string shown = LogFile::Escaped(message);
        std::fprintf(stderr, "%s%s\n", Prefix(level), shown.c_str());
    }
    if (s.file) s.file->Write(Prefix(level), message);
    if (!s.sinks.empty()) {
        // Sinks get the message as it was passed in, without the escaping or prefix used for
        // stderr.
        LogEntry entry{level, std::string(message)};
        // Copy: a sink may remove itself while being called.
        auto sinks = s.sinks;
        // A sink removed during this loop still gets the current entry, and one added waits for
        // the next.
        for (auto& [id, sink] : sinks) sink(entry);
    }
}

void Debug::SetLogFile(const std::filesystem::path& path)
{
    LogState& s = State();
    s.file.reset();
    if (path.empty()) return;
    // A log that cannot be opened says so on stderr itself (LogFile).
    s.file = std::make_unique<LogFile>(path);
}

void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }
bool Debug::IsQuiet() { return State().quiet; }

int Debug::AddSink(Sink sink)
{
    LogState& s = State();
    // Ids count up and are not reused, so a stale id cannot remove someone else's sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) { State().sinks.erase(id); }

// The sink captures this, so the object has to stay at its address until the destructor removes
// it.
LogCapture::LogCapture()
    : sinkId_(Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); }))
{
}

LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(std::string_view text) const
{
    // Counts entries, not occurrences: text found twice in one message adds one.
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace Engine
