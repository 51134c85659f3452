#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Keeps a second copy of the game away from a data directory that one copy already uses:
// two processes writing one settings store and one set of analytics files would interleave
// their progress. The lock is flock() on `.lock` inside the directory; the kernel drops it
// when the process dies, so a crash never leaves the directory locked.
class DataDirectoryLock {
public:
    static constexpr const char* FileName = ".lock";

    DataDirectoryLock() = default;
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;

    // Takes the lock, creating the directory if needed. On failure returns false and `error`
    // says what to do: "Flotsam Fleet is already running with data directory <dir>" when
    // another copy holds it.
    bool TryAcquire(const std::filesystem::path& directory, std::string& error);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace Engine
