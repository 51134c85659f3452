#include "platform/services/FileOps.h"

#include "platform/services/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

std::filesystem::path FileOps::WriteTemporaryBeside(const std::filesystem::path& target,
    std::span<const std::uint8_t> bytes, std::string& error)
{
    // Appended rather than "." + name: GCC 12 at -O3 misreads the prepend as an overlapping copy.
    std::string name = ".";
    name.append(target.filename().string()).append(".tmp-XXXXXX");
    std::filesystem::path temp = target.parent_path() / name;
    std::string pattern = temp.string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file in " + target.parent_path().string() + ": " + std::strerror(errno);
        return {};
    }
    temp = pattern;
    auto fail = [&](const char* step, int err) {
        error = std::string("cannot ") + step + " " + temp.string() + ": " + std::strerror(err);
        ::close(fd);
        ::unlink(temp.c_str());
        return std::filesystem::path();
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // mkostemp makes the file 0600; a published file gets the mode the user's umask asks for.
    if (::fchmod(fd, DataFile::UnderUmask(0666)) != 0) return fail("set permissions of", errno);
    if (::fsync(fd) != 0) return fail("sync", errno);
    if (::close(fd) != 0) {
        error = "cannot close " + temp.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

bool FileOps::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
    std::string& error)
{
    std::filesystem::path temp = WriteTemporaryBeside(path, bytes, error);
    if (temp.empty()) return false;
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
    if (std::filesystem::is_directory(directory, ec)) return true;
    ec.clear();  // "not found" is reported through ec too, and is what the code below mends
    // The parents as the umask has them; the directory itself private (settings, logs and
    // analytics are nobody else's business), whatever the umask.
    std::filesystem::path own = directory.lexically_normal();
    if (!own.has_filename()) own = own.parent_path();  // "dir/" names dir
    const std::filesystem::path parent = own.parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!ec && ::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) ec.assign(errno, std::generic_category());
    if (ec) {
        error = "cannot create directory " + directory.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(directory, ec)) {
        error = directory.string() + " exists but is not a directory"
            + (ec ? " (" + ec.message() + ")" : std::string());
        return false;
    }
    return true;
}

} // namespace Engine
