#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Engine {

// The few POSIX file steps the services share: moves that never clobber, writes that never
// leave a half-written file behind, and directory syncs that make a rename survive power loss.
class FileOps {
public:
    // Renames `from` to `to` unless `to` exists; false with errno-style `error` otherwise.
    static bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
        std::string& error);

    // Writes and syncs `bytes` to a new temporary file beside `target` (same folder, so a
    // rename can publish it atomically). Returns its path, or an empty path and `error`.
    static std::filesystem::path WriteTemporaryBeside(const std::filesystem::path& target,
        std::span<const std::uint8_t> bytes, std::string& error);

    // Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`,
    // so readers see either the old file or the whole new one.
    static bool WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
        std::string& error);

    // Makes a directory entry change (create, rename) durable. Failures only weaken durability.
    static void SyncDirectory(const std::filesystem::path& directory);

    // Creates the directory (0700: what the game keeps is the player's alone) and its parents
    // (as the umask has them); false with a message naming it otherwise.
    static bool EnsureDirectory(const std::filesystem::path& directory, std::string& error);
};

} // namespace Engine
