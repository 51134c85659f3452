/*
 * Appends timestamped, escaped lines to one descriptor and rotates by size. Write builds the whole
 * line first, calls Rotate if it would pass the cap, then loops until each byte is out. Open and
 * Rotate keep fd_ and size_ in step with the current file; a negative fd_ means there is no log,
 * and Write then drops the entry. Failures go through Announce, which stays quiet until a line has
 * been written in full again.
 */
#include "platform/services/LogFile.h"

#include "platform/services/DataFile.h"
#include "platform/services/Timestamp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

LogFile::LogFile(std::filesystem::path path, Limits limits) : path_(std::move(path)), limits_(limits)
{
    Open();
}

LogFile::~LogFile()
{
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path LogFile::RotatedPath(int index) const
{
    std::filesystem::path rotated = path_;
    // The index goes between stem and extension: log.txt with index 2 gives log.2.txt.
    rotated.replace_filename(path_.stem().string() + "." + std::to_string(index) + path_.extension().string());
    return rotated;
}

std::string LogFile::Escaped(std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, do not compare as negative and pass
        // through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            // Doubled so that a backslash and an n typed in a message stay distinct from an
            // escaped newline.
            out += "\\\\";
        } else if (c == '\t') {
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High half first: byte 0x1b becomes \x1b.
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

bool LogFile::Open()
{
    std::string error;
    std::string warning;
    fd_ = DataFile::Open(path_, O_WRONLY | O_APPEND, 0644, error, warning);
    if (fd_ < 0) {
        Announce(error);
        return false;
    }
    struct stat info {};
    // What an earlier run left in the file counts towards the cap.
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    // Said in the new file itself, where whoever reads the log will look.
    if (!warning.empty()) Write("[warning] ", warning);
    return true;
}

void LogFile::Rotate()
{
    ::close(fd_);
    fd_ = -1;
    // Renames move the names themselves, never what a link there points at.
    std::error_code ec;
    std::filesystem::remove(RotatedPath(limits_.keep), ec);
    // Oldest first, so each target name has been vacated: with keep 3, log.3 is removed, then
    // log.2 becomes log.3 and log.1 becomes log.2.
    for (int i = limits_.keep - 1; i >= 1; --i) std::filesystem::rename(RotatedPath(i), RotatedPath(i + 1), ec);
    if (limits_.keep >= 1) {
        std::filesystem::rename(path_, RotatedPath(1), ec);
    } else {
        std::filesystem::remove(path_, ec);
    }
    Open();
}

void LogFile::Announce(const std::string& problem)
{
    if (announced_) return;
    announced_ = true;
    std::fprintf(stderr, "flotsam: the log is not being written (%s); free some disk space or pass another --data-dir\n",
        Escaped(problem).c_str());
}

void LogFile::Write(std::string_view prefix, std::string_view message)
{
    if (fd_ < 0) return;
    std::string line = Timestamp::IsoUtc() + " " + std::string(prefix) + Escaped(message);
    // A single entry larger than the whole file is cut rather than let the cap go.
    const std::uintmax_t room = limits_.maxBytes > 1 ? limits_.maxBytes - 1 : 1;
    // One byte is held back for the newline: with a cap of 100 the text is cut to 99.
    if (line.size() > room) line.resize(static_cast<std::size_t>(room));
    line += '\n';
    // An empty file is not rotated, since a fresh one would offer no more room.
    if (size_ > 0 && size_ + line.size() > limits_.maxBytes) {
        Rotate();
        if (fd_ < 0) return;
    }
    std::size_t done = 0;
    while (done < line.size()) {
        // A write may take only part of the line, so the loop resumes after the bytes already
        // accepted.
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Announce("cannot write " + path_.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC));
            return;
        }
        done += static_cast<std::size_t>(n);
        size_ += static_cast<std::uintmax_t>(n);
    }
    // Written again: a later failure is news again.
    announced_ = false;
}

} // namespace Engine
