#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace Engine {

// Opens the files the game keeps in its data directory (log, lock, analytics) so that it only
// ever writes a regular file of its own: never through a symbolic link, never into a device, a
// pipe or a file hard-linked from elsewhere. Whatever else sits at the name (a link, dangling
// or not, a pipe, a directory) is moved aside to "<name>.moved-<stamp>" and a fresh file is made;
// the move is described in `warning` for the caller to log (the log itself opens this way).
class DataFile {
public:
    // open(2) with `flags` plus O_CREAT, O_NOFOLLOW and O_CLOEXEC. Returns the descriptor, or -1
    // with `error` naming the file and what to do.
    static int Open(const std::filesystem::path& path, int flags, mode_t mode, std::string& error,
        std::string& warning);

    // Makes sure `directory` (a folder inside the data directory: analytics, screenshots) is a
    // real directory, not a link to one elsewhere: a link there is moved aside as above and a
    // private (0700) directory is made. A file in the way is an error, left as it is.
    static bool EnsureSubdirectory(const std::filesystem::path& directory, std::string& error, std::string& warning);

    // The file mode a new file gets from `requested` under the process's umask.
    static mode_t UnderUmask(mode_t requested);
};

} // namespace Engine
