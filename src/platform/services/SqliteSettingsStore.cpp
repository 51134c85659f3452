/*
 * Keeps integers and strings in one SQLite table through prepared statements that live as long as
 * the connection. Open creates or inspects the file, moves a broken one aside, prepares the
 * statements and only then constructs the store, which owns the connection from that point. The
 * getters and HasKey share one SELECT, while each change is bound first and then run by
 * WriteInTransaction. Since statements are reused and keep their bindings, every use has to end in
 * a reset before the next one starts.
 */
#include "platform/services/SqliteSettingsStore.h"

#include "platform/core/Debug.h"
#include "platform/services/FileOps.h"
#include "platform/services/SettingsFileRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Keys and values far beyond anything the game stores are refused before they reach SQLite,
// whose length arguments are ints.
constexpr std::size_t MaxTextBytes = 64u * 1024u * 1024u;

// For log text only. A 100-byte key shows as its first 60 bytes plus "...", and control bytes
// become '?' so that a newline in a key cannot split a log line.
std::string Quoted(const std::string& key)
{
    constexpr std::size_t shown = 60;
    std::string text = key.size() > shown ? key.substr(0, shown) + "..." : key;
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return "\"" + text + "\"";
}

// Returns null and fills `error` on failure. The persistent flag tells SQLite that the statement
// will be kept for a long time.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql, std::string& error)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        error = std::string("cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Leaves a statement ready for its next use whatever happened to it.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset()
    {
        // The reset also ends the read a SELECT holds open. It leaves bindings in place, so they
        // are cleared separately, which frees the copied key and value.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// SQLite takes its own copy, so `text` need not outlive the call. The cast to int relies on
// callers having checked MaxTextBytes. An empty string is bound as empty text, not NULL, because
// data() is never null.
bool BindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

} // namespace

// Owns the statements of one connection and must be destroyed before that connection is closed.
struct SqliteSettingsStore::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setString = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    ~Statements()
    {
        // Finalizing a null pointer does nothing, so a set that was only partly prepared can be
        // destroyed too.
        for (sqlite3_stmt* stmt : {begin, commit, rollback, setInt, setString, select, deleteAll}) sqlite3_finalize(stmt);
    }

    bool Prepare(sqlite3* db, std::string& error)
    {
        struct Entry {
            sqlite3_stmt** slot;
            const char* sql;
        };
        // BEGIN IMMEDIATE takes the write lock at once, so a busy database fails there and not
        // halfway through a change. Both upserts clear the other column: storing 5 and then "x"
        // under one key leaves (NULL, "x").
        const Entry entries[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&setInt,
                "INSERT INTO settings(key, int_value, str_value) VALUES(?1, ?2, NULL)"
                " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, str_value = NULL"},
            {&setString,
                "INSERT INTO settings(key, int_value, str_value) VALUES(?1, NULL, ?2)"
                " ON CONFLICT(key) DO UPDATE SET int_value = NULL, str_value = excluded.str_value"},
            {&select, "SELECT int_value, str_value FROM settings WHERE key = ?1"},
            {&deleteAll, "DELETE FROM settings"},
        };
        // Stops at the first failure; the destructor releases the statements already made. The
        // call is qualified because this member hides the free function of the same name.
        for (const Entry& entry : entries) {
            *entry.slot = Engine::Prepare(db, entry.sql, error);
            if (!*entry.slot) return false;
        }
        return true;
    }
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& directory, std::string& error)
{
    using Verdict = SettingsFileRecovery::Verdict;
    if (!FileOps::EnsureDirectory(directory, error)) return nullptr;
    const fs::path path = directory / FileName;

    std::error_code ec;
    SettingsFileRecovery::Inspection inspection;
    if (!fs::exists(path, ec)) {
        SettingsFileRecovery::MoveOrphanedJournals(path);
        if (!SettingsFileRecovery::CreateFresh(path, error)) return nullptr;
        // The new file goes through the same inspection as an existing one, since that is where
        // the configured connection comes from.
        inspection = SettingsFileRecovery::Inspect(path);
    } else {
        inspection = SettingsFileRecovery::Inspect(path);
        if (inspection.verdict == Verdict::Broken) {
            fs::path moved = SettingsFileRecovery::MoveAside(path, error);
            if (moved.empty()) {
                error = "settings store " + path.string() + " is not readable (" + inspection.reason
                    + ") and " + error;
                Debug::LogError(error);
                return nullptr;
            }
            Debug::LogError("Settings store " + path.string() + " was not readable (" + inspection.reason
                + "); moved it to " + moved.string() + " and started a fresh store");
            if (!SettingsFileRecovery::CreateFresh(path, error)) return nullptr;
            inspection = SettingsFileRecovery::Inspect(path);
        }
    }
    // Catches an unusable file as well as a fresh one that fails its inspection; a second broken
    // result is not retried.
    if (inspection.verdict != Verdict::Healthy) {
        error = "cannot use settings store " + path.string() + ": " + inspection.reason;
        return nullptr;
    }

    auto statements = std::make_unique<Statements>();
    if (!statements->Prepare(inspection.db, error)) {
        error = "settings store " + path.string() + ": " + error;
        // The statements go before their connection. Until the constructor below takes over, this
        // function has to close the connection itself.
        statements.reset();
        sqlite3_close_v2(inspection.db);
        return nullptr;
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(inspection.db, path, std::move(statements)));
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, fs::path path, std::unique_ptr<Statements> statements)
    : db_(db), path_(std::move(path)), statements_(std::move(statements))
{
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    // sqlite3_close refuses to close while statements are still open, so ours are finalized first.
    statements_.reset();
    // A refused close leaves the connection valid, so its message can still be read.
    // sqlite3_close_v2 then defers the release until whatever was opened through Handle() is
    // finished.
    if (sqlite3_close(db_) != SQLITE_OK) {
        Debug::LogError("Settings store " + path_.string() + " did not close cleanly: " + sqlite3_errmsg(db_));
        sqlite3_close_v2(db_);
    }
}

void SqliteSettingsStore::ReportError(const std::string& what) const
{
    // SQLite keeps only the message of the latest call on the connection, so this must run before
    // another call replaces it.
    Debug::LogError("Settings store " + path_.string() + ": cannot " + what + ": " + sqlite3_errmsg(db_));
}

// Expects `change` to be bound already, and resets it and clears its bindings on every way out.
bool SqliteSettingsStore::WriteInTransaction(sqlite3_stmt* change, const std::string& what)
{
    StatementReset resetChange{change};
    {
        StatementReset resetBegin{statements_->begin};
        // If no transaction could be started, there is nothing to roll back.
        if (sqlite3_step(statements_->begin) != SQLITE_DONE) {
            ReportError(what);
            return false;
        }
    }
    bool ok = sqlite3_step(change) == SQLITE_DONE;
    if (ok) {
        StatementReset resetCommit{statements_->commit};
        ok = sqlite3_step(statements_->commit) == SQLITE_DONE;
    }
    if (!ok) {
        // Reported ahead of the rollback, whose own result would replace the message.
        ReportError(what);
        // Some errors make SQLite roll back by itself, and autocommit is then on again. Otherwise
        // the transaction is still open, for instance after a busy COMMIT, and the next BEGIN
        // would fail.
        if (!sqlite3_get_autocommit(db_)) {
            StatementReset resetRollback{statements_->rollback};
            sqlite3_step(statements_->rollback);
        }
    }
    return ok;
}

int SqliteSettingsStore::GetInt(const std::string& key) const
{
    if (key.size() > MaxTextBytes) return 0;
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    if (!BindText(stmt, 1, key)) return 0;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return 0;
        std::int64_t value = sqlite3_column_int64(stmt, 0);
        // The column holds 64 bits, so a stored 3000000000 reads as 2147483647 instead of
        // wrapping.
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    }
    // SQLITE_DONE just means that the key is absent; other codes are real failures and get logged.
    if (rc != SQLITE_DONE) ReportError("read key " + Quoted(key));
    return 0;
}

std::string SqliteSettingsStore::GetString(const std::string& key) const
{
    if (key.size() > MaxTextBytes) return {};
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    if (!BindText(stmt, 1, key)) return {};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) return {};
        // The pointer is null for empty text and valid only until the reset, so the bytes are
        // copied into the result before `reset` is destroyed.
        const void* text = sqlite3_column_blob(stmt, 1);
        int bytes = sqlite3_column_bytes(stmt, 1);
        return text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
    }
    if (rc != SQLITE_DONE) ReportError("read key " + Quoted(key));
    return {};
}

// Either kind of value counts. A failed read also gives false, after being logged.
bool SqliteSettingsStore::HasKey(const std::string& key) const
{
    if (key.size() > MaxTextBytes) return false;
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    if (!BindText(stmt, 1, key)) return false;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("read key " + Quoted(key));
    return rc == SQLITE_ROW;
}

bool SqliteSettingsStore::SetInt(const std::string& key, int value)
{
    if (key.size() > MaxTextBytes) {
        Debug::LogError("Settings store: refused a key of " + std::to_string(key.size()) + " bytes");
        return false;
    }
    sqlite3_stmt* stmt = statements_->setInt;
    if (!BindText(stmt, 1, key) || sqlite3_bind_int(stmt, 2, value) != SQLITE_OK) {
        ReportError("write key " + Quoted(key));
        // WriteInTransaction, which normally clears the bindings, is not reached on this path.
        sqlite3_clear_bindings(stmt);
        return false;
    }
    return WriteInTransaction(stmt, "write key " + Quoted(key));
}

bool SqliteSettingsStore::SetString(const std::string& key, const std::string& value)
{
    // The limit applies to key and value separately, not to their sum.
    if (key.size() > MaxTextBytes || value.size() > MaxTextBytes) {
        Debug::LogError("Settings store: refused to store " + std::to_string(key.size() + value.size())
            + " bytes under key " + Quoted(key));
        return false;
    }
    sqlite3_stmt* stmt = statements_->setString;
    if (!BindText(stmt, 1, key) || !BindText(stmt, 2, value)) {
        ReportError("write key " + Quoted(key));
        sqlite3_clear_bindings(stmt);
        return false;
    }
    return WriteInTransaction(stmt, "write key " + Quoted(key));
}

// Removes the rows but keeps the table, and succeeds on an empty store too.
bool SqliteSettingsStore::DeleteAll() { return WriteInTransaction(statements_->deleteAll, "delete every key"); }

} // namespace Engine
