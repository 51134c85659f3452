#include "platform/services/DataFile.h"

#include "platform/services/FileOps.h"
#include "platform/services/Timestamp.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Why the open descriptor is not a file of ours, or "" when it is.
std::string Foreign(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::string("cannot inspect it: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    if (info.st_nlink > 1) return "it is a hard link shared with another file";
    return {};
}

// What was found at `path` when open refused it, for the warning.
std::string Describe(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        const auto target = std::filesystem::read_symlink(path, ec);
        return "a symbolic link to " + (ec ? std::string("an unreadable target") : target.string());
    }
    return "not a regular file";
}

bool MoveAside(const std::filesystem::path& path, const std::string& found, std::string& error, std::string& warning)
{
    const std::string base = path.string() + ".moved-" + Timestamp::FileStamp();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        std::string moveError;
        if (FileOps::RenameNoReplace(path, target, moveError)) {
            if (!warning.empty()) warning += "; ";
            warning += path.string() + " was " + found + ", which the game does not write through; moved it to "
                + target.string() + " and started afresh";
            return true;
        }
        if (errno != EEXIST) {
            error = path.string() + " is " + found + " and cannot be moved aside (" + moveError + "); remove it by hand";
            return false;
        }
    }
    error = path.string() + " is " + found + " and no free name was left to move it to; remove it by hand";
    return false;
}

} // namespace

int DataFile::Open(const std::filesystem::path& path, int flags, mode_t mode, std::string& error, std::string& warning)
{
    // O_NONBLOCK so that a pipe planted at the name cannot hold the game up in open().
    const int base = flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    for (int round = 0; round < 2; ++round) {
        // The second round creates the file anew: what was there has just been moved aside.
        int fd = ::open(path.c_str(), round == 0 ? base : base | O_EXCL, mode);
        std::string found;
        if (fd >= 0) {
            found = Foreign(fd);
            if (found.empty()) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
            ::close(fd);
            found = "a file the game did not make (" + found + ")";
        } else if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EMLINK) {
            found = Describe(path);
        } else {
            error = "cannot open " + path.string() + ": " + std::strerror(errno)
                + "; check the data directory's permissions and free space, or pass another --data-dir";
            return -1;
        }
        if (round == 1 || !MoveAside(path, found, error, warning)) {
            if (error.empty()) error = path.string() + " is " + found + " again after being moved aside; remove it by hand";
            return -1;
        }
    }
    return -1;
}

bool DataFile::EnsureSubdirectory(const std::filesystem::path& directory, std::string& error, std::string& warning)
{
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(directory, ec);
    if (!ec && std::filesystem::is_directory(status)) return true;
    // A link (to a folder elsewhere, or to nothing) is moved aside; anything else at the name is
    // the player's and stays, reported by EnsureDirectory as in the way.
    if (!ec && std::filesystem::is_symlink(status) && !MoveAside(directory, Describe(directory), error, warning)) return false;
    return FileOps::EnsureDirectory(directory, error);
}

mode_t DataFile::UnderUmask(mode_t requested)
{
    // umask() can only be read by setting it; /proc tells without the brief window in which
    // another thread would create files with the wrong mode.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return requested & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return requested & ~mask;
}

} // namespace Engine
