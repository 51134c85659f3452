#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine log. Lines go to stderr and, once a data directory is known, to its log.txt.
// Tests read what was logged through a LogCapture.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends every later line to this file (created if missing; timestamped, escaped and rotated:
    // LogFile); an empty path stops file logging.
    static void SetLogFile(const std::filesystem::path& path);
    // Keeps stderr quiet (tests, benchmarks); the file and captures still receive lines.
    static void SetQuiet(bool quiet);
    static bool IsQuiet();

    using Sink = std::function<void(const LogEntry&)>;
    // Extra listeners (the console window's log view). Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    int sinkId_;
    std::vector<LogEntry> entries_;
};

} // namespace Engine
