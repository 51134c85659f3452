#include "platform/services/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

bool FileOps::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
    std::string& error)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // The file system cannot refuse atomically; the data-directory lock keeps other
        // copies of the game out, so a check followed by a rename is safe enough here.
        std::error_code ec;
        if (std::filesystem::exists(to, ec)) {
            err = EEXIST;
        } else if (std::rename(from.c_str(), to.c_str()) == 0) {
            return true;
        } else {
            err = errno;
        }
    }
    error = "cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(err);
    errno = err;
    return false;
}

bool FileOps::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string& error)
{
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + temp.string() + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot sync " + temp.string() + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    return true;
}

void FileOps::SyncDirectory(const std::filesystem::path& directory)
{
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool FileOps::EnsureDirectory(const std::filesystem::path& directory, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = "cannot create directory " + directory.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(directory, ec)) {
        error = directory.string() + " exists but is not a directory";
        return false;
    }
    return true;
}

} // namespace Engine
