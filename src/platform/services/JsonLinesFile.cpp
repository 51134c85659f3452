#include "platform/services/JsonLinesFile.h"

#include "platform/core/Debug.h"
#include "platform/services/DataFile.h"
#include "platform/services/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Writes the whole buffer in one call; anything less is undone so no partial line remains.
bool WriteWhole(int fd, const std::string& bytes, std::string& error)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    ssize_t n;
    do {
        n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(bytes.size())) return true;
    error = n < 0 ? std::strerror(errno) : "short write (disk full?)";
    if (n > 0 && ::ftruncate(fd, info.st_size) != 0) {
        error += "; could not cut the partial line off: " + std::string(std::strerror(errno));
    }
    return false;
}

// Length of the file up to and including its last '\n'; the whole size when it ends in one.
off_t CompleteLength(int fd, off_t size)
{
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - start), start);
        if (n <= 0) return size;  // cannot tell; leave the file alone
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (buffer[i] == '\n') return start + i + 1;
        }
        end = start;
    }
    return 0;
}

// A write cut short by a crash (a kill lands between two pages of one write) leaves an
// unterminated tail, which is not a record; it is removed before anything is appended.
void CutUnfinishedTail(int fd, const std::filesystem::path& path)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return;
    off_t complete = CompleteLength(fd, info.st_size);
    if (complete == info.st_size) return;
    if (::ftruncate(fd, complete) != 0) {
        Debug::LogWarning("Analytics: cannot cut the unfinished last line off " + path.string() + ": " + std::strerror(errno));
        return;
    }
    Debug::LogWarning("Analytics: removed an unfinished last line (" + std::to_string(info.st_size - complete)
        + " bytes) from " + path.string() + ", left by an earlier crash");
}

} // namespace

std::size_t JsonLinesFile::Append(const std::vector<std::string>& lines, bool sync)
{
    if (lines.empty()) return 0;
    std::string error;
    std::string warning;
    const bool folder = DataFile::EnsureSubdirectory(path_.parent_path(), error, warning);
    if (!warning.empty()) Debug::LogWarning("Analytics: " + warning);
    if (!folder) {
        Debug::LogError("Analytics: " + error);
        return 0;
    }
    // Read access as well, to find an unfinished last line. Only a regular file of ours: the
    // tail repair below truncates, and must never reach a file a link in the folder points at.
    warning.clear();
    int fd = DataFile::Open(path_, O_RDWR | O_APPEND, 0644, error, warning);
    if (!warning.empty()) Debug::LogWarning("Analytics: " + warning);
    if (fd < 0) {
        Debug::LogError("Analytics: " + error);
        return 0;
    }
    CutUnfinishedTail(fd, path_);
    std::size_t written = 0;
    for (const std::string& line : lines) {
        if (!WriteWhole(fd, line, error)) {
            Debug::LogError("Analytics: cannot write " + path_.string() + ": " + error);
            break;
        }
        ++written;
    }
    if (sync && written > 0 && ::fsync(fd) != 0) {
        Debug::LogWarning("Analytics: cannot sync " + path_.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    return written;
}

} // namespace Engine
