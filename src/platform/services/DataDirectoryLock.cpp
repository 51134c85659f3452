/*
 * Takes an exclusive flock() on a file in the data directory and keeps the open descriptor in fd_,
 * which doubles as the record of whether the lock is held. TryAcquire stores the descriptor only
 * once the lock is won, a move passes it on and leaves -1 behind, and Release or the destructor
 * gives it up.
 */
#include "platform/services/DataDirectoryLock.h"

#include "platform/core/Debug.h"
#include "platform/services/DataFile.h"
#include "platform/services/FileOps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Engine {

DataDirectoryLock::~DataDirectoryLock() { Release(); }

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept
{
    if (this != &other) {
        // The lock held here goes first; overwriting fd_ would leak its descriptor and keep that
        // directory locked.
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool DataDirectoryLock::TryAcquire(const std::filesystem::path& directory, std::string& error)
{
    // Any earlier lock is dropped before trying, so a failed call leaves this object holding
    // nothing.
    Release();
    if (!FileOps::EnsureDirectory(directory, error)) return false;
    const std::filesystem::path path = directory / FileName;
    std::string warning;
    int fd = DataFile::Open(path, O_RDWR, 0644, error, warning);
    if (!warning.empty()) Debug::LogWarning("Data directory lock: " + warning);
    if (fd < 0) {
        error = "cannot open the lock file: " + error;
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved at once, since close() may overwrite errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = "Flotsam Fleet is already running with data directory " + directory.string();
        } else {
            error = "cannot lock " + path.string() + ": " + std::strerror(err);
        }
        return false;
    }
    fd_ = fd;
    return true;
}

void DataDirectoryLock::Release()
{
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace Engine
