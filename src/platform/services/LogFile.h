#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The log file in the data directory (log.txt). Every line carries its UTC time and holds one
// entry: newlines and other control characters in a message (a file name, a typed command) are
// written as escapes, so nobody can forge a line. When the file would pass its cap it becomes
// log.1.txt (log.1 becomes log.2, ...) and a fresh one starts, so the log never fills the disk.
// It is opened like every file of the data directory (DataFile): never through a link.
// A log that cannot be written is announced once on stderr instead of failing in silence.
class LogFile {
public:
    struct Limits {
        std::uintmax_t maxBytes = 4u << 20;
        int keep = 3;  // rotated files kept beside the current one
    };

    LogFile(std::filesystem::path path, Limits limits);
    explicit LogFile(std::filesystem::path path) : LogFile(std::move(path), Limits{}) {}
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Writes "<time> <prefix><message>" as one line.
    void Write(std::string_view prefix, std::string_view message);

    // The name the `index`-th rotated file has (1 the newest).
    std::filesystem::path RotatedPath(int index) const;
    // `text` with '\n', '\r', '\\' and other control characters written as escapes.
    static std::string Escaped(std::string_view text);

private:
    bool Open();
    void Rotate();
    void Announce(const std::string& problem);

    std::filesystem::path path_;
    Limits limits_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool announced_ = false;
};

} // namespace Engine
