#pragma once

#include "platform/services/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The settings store on disk: `settings.sqlite3` in the data directory.
//
// Layout: one table
//     settings(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)
// where exactly one of the two value columns is set, which says the key's kind; the file's
// user_version is 1. Keys and values only ever travel as bound parameters.
//
// Durability: WAL journal with synchronous=FULL, and every write is its own BEGIN IMMEDIATE
// transaction committed before the call returns, so a value acknowledged once survives a
// crash or a power cut.
//
// A file that is not a readable store of ours (empty, damaged, not SQLite at all, another
// program's database) is moved aside as settings.sqlite3.corrupt-<local time>[-N], together
// with its -wal and -shm, the move is logged as an error, and a fresh store takes its place:
// the player loses progress but the game starts. A new store is built under a temporary name
// and renamed into place, so a crash while creating it never leaves a half-made file behind.
class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* FileName = "settings.sqlite3";

    // Opens the store in `directory`, creating the directory and the file as needed. Returns
    // nullptr and a message a person can act on when no store can be kept there at all
    // (unwritable directory, read-only file, store written by a newer version of the game).
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& directory, std::string& error);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key) const override;
    bool SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteAll() override;

    const std::filesystem::path& Path() const { return path_; }
    // The open connection, for maintenance tools and fault-injection tests.
    sqlite3* Handle() const { return db_; }

private:
    struct Statements;

    SqliteSettingsStore(sqlite3* db, std::filesystem::path path, std::unique_ptr<Statements> statements);

    // Runs one prepared change inside its own committed transaction.
    bool WriteInTransaction(sqlite3_stmt* change, const std::string& what);
    void ReportError(const std::string& what) const;

    sqlite3* db_;
    std::filesystem::path path_;
    std::unique_ptr<Statements> statements_;
};

} // namespace Engine
