#include "platform/services/JsonLinesFile.h"

#include "platform/core/Debug.h"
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

bool EndsMidLine(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

} // namespace

std::size_t JsonLinesFile::Append(const std::vector<std::string>& lines, bool sync)
{
    if (lines.empty()) return 0;
    std::string error;
    if (!FileOps::EnsureDirectory(path_.parent_path(), error)) {
        Debug::LogError("Analytics: " + error);
        return 0;
    }
    // Read access as well, to look at the last byte for a torn line.
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Analytics: cannot open " + path_.string() + ": " + std::strerror(errno));
        return 0;
    }
    std::size_t written = 0;
    if (EndsMidLine(fd) && !WriteWhole(fd, "\n", error)) {
        Debug::LogError("Analytics: cannot write " + path_.string() + ": " + error);
        ::close(fd);
        return 0;
    }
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
