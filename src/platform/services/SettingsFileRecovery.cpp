/*
 * Decides whether a settings database can be used, and sets up a new one when it cannot. Inspect
 * runs from cheap file checks to SQLite's own checks and ends in an open, configured connection or
 * a verdict with a reason. MoveAside and MoveOrphanedJournals clear the path without overwriting
 * earlier copies, and CreateFresh builds a store under a temporary name and renames it into place.
 * That rename never replaces a file, so the path has to be cleared first. SQLite finds journals by
 * file name, which is why -wal and -shm files are handled along with the database.
 */
#include "platform/services/SettingsFileRecovery.h"

#include "platform/core/Debug.h"
#include "platform/services/FileOps.h"
#include "platform/services/Timestamp.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, const std::string& suffix)
{
    fs::path result = path;
    result += suffix;
    return result;
}

// Tells damaged content from trouble around the file, such as a lock or missing permission.
// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs one statement and collects the first column of every row. Returns the SQLite code.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // A NULL column gives a null pointer, which must not reach the string constructor.
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    // Stepping ends with SQLITE_DONE on success, so callers need to compare with SQLITE_OK only.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Needs the connection still open, as the detail text belongs to it. A null db gives just the
// general text for the code.
std::string Describe(sqlite3* db, int rc)
{
    std::string message = sqlite3_errstr(rc);
    const char* detail = db ? sqlite3_errmsg(db) : nullptr;
    if (detail && message != detail) message += std::string(" (") + detail + ")";
    return message;
}

// Reads the file without SQLite, so a foreign file is turned down before a connection is opened on
// it. The 16 magic bytes include the closing NUL, and a file shorter than the 100-byte database
// header fails as well.
bool HasSqliteHeader(const fs::path& path)
{
    static constexpr char magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char header[100] = {};
    if (!in.read(header, sizeof header)) return false;
    return std::equal(std::begin(magic), std::end(magic), header);
}

bool HasOurTable(sqlite3* db, std::string& problem)
{
    std::vector<std::string> columns;
    // A missing table yields no rows rather than an error, which is how the two messages below are
    // told apart.
    int rc = Query(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", columns);
    if (rc != SQLITE_OK) {
        problem = Describe(db, rc);
        return false;
    }
    // Names and order must both match, so adding or moving a column makes existing stores fail
    // this check.
    if (columns != std::vector<std::string>{"key", "int_value", "str_value"}) {
        problem = columns.empty() ? "it has no settings table" : "its settings table has other columns";
        return false;
    }
    return true;
}

} // namespace

bool SettingsFileRecovery::Configure(sqlite3* db, std::string& error)
{
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    std::vector<std::string> mode;
    // SQLite answers with the mode now in force, so a refused switch can still return SQLITE_OK
    // and has to be read from the row.
    int rc = Query(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return false;
    }
    if (mode.empty() || mode.front() != "wal") {
        // Some network file systems cannot share the WAL index; the store still works,
        // only with the rollback journal.
        Debug::LogWarning("Settings store cannot use a WAL journal here (journal mode is "
            + (mode.empty() ? std::string("unknown") : mode.front()) + ")");
    }
    std::vector<std::string> ignored;
    // In WAL mode FULL syncs the log at each commit, so a committed setting survives a power cut;
    // NORMAL could lose the latest ones.
    rc = Query(db, "PRAGMA synchronous=FULL", ignored);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return false;
    }
    return true;
}

// Broken means that the content is damaged or not a settings store; Unusable means that the file
// may be fine but cannot be used now, for example when it is locked, read-only or from a newer
// layout. On success the connection is handed over open in result.db.
SettingsFileRecovery::Inspection SettingsFileRecovery::Inspect(const fs::path& path)
{
    Inspection result;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        result.verdict = Verdict::Unusable;
        result.reason = "cannot read its size: " + ec.message();
        return result;
    }
    if (size == 0) {
        // We only ever rename complete stores into place, so an empty file is not one of ours.
        result.verdict = Verdict::Broken;
        result.reason = "the file is empty";
        return result;
    }

    if (!HasSqliteHeader(path)) {
        result.verdict = Verdict::Broken;
        result.reason = "it does not start with an SQLite header";
        return result;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Until the file has passed, closing must neither fold its -wal into it nor delete the
    // -wal: a broken store is moved aside exactly as it was found.
    int keep = 1;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    // Closes the connection on each failure after the open call, including a failed open, since
    // SQLite usually hands back a handle even then. The reason is built before the call, while
    // Describe can still read from the handle.
    auto fail = [&](Verdict verdict, std::string reason) {
        sqlite3_close_v2(db);
        result.verdict = verdict;
        result.reason = std::move(reason);
        result.db = nullptr;
        return result;
    };
    if (rc != SQLITE_OK) return fail(IsDamage(rc) ? Verdict::Broken : Verdict::Unusable, Describe(db, rc));
    // Asking for read-write is not enough: SQLite falls back to read-only when the file cannot be
    // opened for writing, and still reports success.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(Verdict::Unusable, "the file is read-only; give the game write permission on it");
    }

    std::vector<std::string> rows;
    rc = Query(db, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return fail(IsDamage(rc) ? Verdict::Broken : Verdict::Unusable, Describe(db, rc));
    // A sound database gives exactly one row, "ok"; otherwise the rows list problems, and the
    // first becomes the reason.
    if (rows.size() != 1 || rows.front() != "ok") {
        return fail(Verdict::Broken, "quick_check reports: " + (rows.empty() ? std::string("nothing") : rows.front()));
    }

    rows.clear();
    rc = Query(db, "PRAGMA user_version", rows);
    if (rc != SQLITE_OK) return fail(IsDamage(rc) ? Verdict::Broken : Verdict::Unusable, Describe(db, rc));
    int version = rows.empty() ? 0 : std::atoi(rows.front().c_str());
    // Tested before the table layout, because a newer layout may have other columns and would
    // otherwise be called Broken.
    if (version > LayoutVersion) {
        return fail(Verdict::Unusable, "it was written by a newer version of the game (layout "
            + std::to_string(version) + "); run that version or move the file away");
    }
    std::string problem;
    // With a different version the table check is skipped and problem stays empty, so the message
    // then ends without a detail.
    if (version != LayoutVersion || !HasOurTable(db, problem)) {
        return fail(Verdict::Broken,
            "it is an SQLite database but not a settings store"
                + (problem.empty() ? std::string() : ": " + problem));
    }
    std::string error;
    // Left until all checks have passed, because switching to WAL can write to the file.
    if (!Configure(db, error)) return fail(Verdict::Unusable, error);
    // The store has passed, so the guards set after opening are lifted: the last close may again
    // fold the -wal into the file and delete it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    keep = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    result.db = db;
    return result;
}

// Keeps the old store under a new name and returns that name, or an empty path with error set. For
// settings.db the first try is settings.db.corrupt- plus the time stamp; if that is taken, -1, -2
// and so on are added, up to -999.
fs::path SettingsFileRecovery::MoveAside(const fs::path& path, std::string& error)
{
    const fs::path base = WithSuffix(path, ".corrupt-" + Timestamp::FileStamp());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Appended rather than "-" + number: GCC 12 at -O3 misreads the prepend as an overlapping copy.
        std::string suffix = "-";
        suffix.append(std::to_string(attempt));
        fs::path target = attempt == 0 ? base : WithSuffix(base, suffix);
        std::string moveError;
        if (FileOps::RenameNoReplace(path, target, moveError)) {
            // The journals take the copy's new name, so SQLite still finds them beside it and the
            // copy can be opened with its latest commits.
            for (const char* journal : {"-wal", "-shm"}) {
                fs::path from = WithSuffix(path, journal);
                std::error_code ec;
                if (!fs::exists(from, ec)) continue;
                if (!FileOps::RenameNoReplace(from, WithSuffix(target, journal), moveError)) {
                    Debug::LogError("Settings store: " + moveError);
                    fs::remove(from, ec);  // a stale journal must never meet the fresh store
                }
            }
            FileOps::SyncDirectory(path.parent_path());
            return target;
        }
        // Only a taken name leads to another attempt; any other failure would recur under each
        // name. errno must still be the rename's own here.
        if (errno != EEXIST) {
            error = moveError + "; move it away by hand";
            return {};
        }
    }
    error = "cannot find a free name to move " + path.string() + " aside; clean up its .corrupt-* copies";
    return {};
}

// Meant for when the database itself is missing, as it does not check for one. Left in place, an
// old -wal would sit beside the next store created under this name. If it cannot be renamed it is
// deleted, so the path is cleared either way where possible.
void SettingsFileRecovery::MoveOrphanedJournals(const fs::path& path)
{
    for (const char* journal : {"-wal", "-shm"}) {
        fs::path orphan = WithSuffix(path, journal);
        std::error_code ec;
        if (!fs::exists(orphan, ec)) continue;
        fs::path target = WithSuffix(orphan, ".orphan-" + Timestamp::FileStamp());
        std::string error;
        if (FileOps::RenameNoReplace(orphan, target, error)) {
            Debug::LogWarning("Settings store: " + orphan.string() + " had no database; moved it to " + target.string());
        } else {
            fs::remove(orphan, ec);
            Debug::LogWarning("Settings store: removed " + orphan.string() + ", which had no database");
        }
    }
}

bool SettingsFileRecovery::CreateFresh(const fs::path& path, std::string& error)
{
    const fs::path temp = WithSuffix(path, ".new");
    std::error_code ec;
    // Clears what an interrupted earlier attempt left, or CREATE TABLE would fail on the old
    // table.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(temp, suffix), ec);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && Configure(db, error)) {
        char* message = nullptr;
        // Table and version are committed together, so no file has one without the other. The
        // version must equal LayoutVersion, or Inspect rejects the new store. The CHECK demands
        // exactly one value per row: 5 with NULL gives 0 <> 1 and passes, while two NULLs give 1
        // <> 1 and are refused.
        rc = sqlite3_exec(db,
            "BEGIN IMMEDIATE;"
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, str_value TEXT,"
            " CHECK ((int_value IS NULL) <> (str_value IS NULL)));"
            "PRAGMA user_version=1;"
            "COMMIT;",
            nullptr, nullptr, &message);
        if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
    } else if (rc != SQLITE_OK) {
        error = Describe(db, rc);
    }
    // Closing the last connection checkpoints the WAL into the file, so the renamed file is whole.
    int closeRc = sqlite3_close(db);
    if (error.empty() && (rc != SQLITE_OK || closeRc != SQLITE_OK)) error = sqlite3_errstr(closeRc);
    if (!error.empty()) {
        error = "cannot create settings store " + temp.string() + ": " + error;
        fs::remove(temp, ec);
        return false;
    }
    // Fails rather than replaces if a store has appeared at the path in the meantime.
    if (!FileOps::RenameNoReplace(temp, path, error)) {
        fs::remove(temp, ec);
        return false;
    }
    FileOps::SyncDirectory(path.parent_path());
    return true;
}

} // namespace Engine
