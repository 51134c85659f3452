#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace Engine {

// What the settings store does with the file on disk before it trusts it: decide whether it
// is a healthy store of ours, move a broken one aside without ever overwriting an earlier
// one, and build a fresh store that appears in place only once complete.
class SettingsFileRecovery {
public:
    enum class Verdict { Healthy, Broken, Unusable };

    struct Inspection {
        Verdict verdict = Verdict::Healthy;
        std::string reason;  // why it is broken or unusable
        sqlite3* db = nullptr;  // the configured connection when healthy; the caller owns it
    };

    // Opens `path` (which exists) and checks it: SQLite header, quick_check, our table and
    // layout version. Broken means the file holds nothing we can read; Unusable means it may
    // be fine but we cannot use it (permissions, newer layout), so it must be left alone.
    static Inspection Inspect(const std::filesystem::path& path);

    // Moves `path` and its -wal/-shm to <path>.corrupt-<stamp>[-N]. Returns the new main path,
    // or an empty path and `error`.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

    // Moves away a -wal/-shm left without their database, which SQLite would otherwise replay
    // into the new file.
    static void MoveOrphanedJournals(const std::filesystem::path& path);

    // Creates an empty store at `path` (which must not exist) via a temporary file.
    static bool CreateFresh(const std::filesystem::path& path, std::string& error);

    // The pragmas every connection to the store runs: WAL, synchronous=FULL, busy timeout.
    static bool Configure(sqlite3* db, std::string& error);

    static constexpr int LayoutVersion = 1;
    static constexpr int BusyTimeoutMs = 3000;
};

} // namespace Engine
