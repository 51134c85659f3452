/*
 * Tests what is particular to the SQLite backend: its file on disk, its handling of a full disk,
 * damaged or newer files, and its durability when the process is killed. Tests open a store in a
 * temporary directory, then look at the same file from outside, with raw SQLite calls or byte
 * comparisons. The order of closing matters: a store is closed before its main file is read or
 * overwritten as plain bytes, because recent writes may still be in the -wal file. The crash test
 * forks a writer process and uses a pipe to learn which writes it had finished.
 */
#include "platform/services/SqliteSettingsStore.h"

#include "platform/core/Debug.h"

#include "TempDirectory.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ReadFile;
using Testing::TempDirectory;
using Testing::WriteFile;

std::unique_ptr<SqliteSettingsStore> OpenStore(const fs::path& dir)
{
    std::string error;
    auto store = SqliteSettingsStore::Open(dir, error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Returns "ok" for a sound database, otherwise the reported problems joined with "; " or the error
// that stopped the check.
std::string IntegrityCheck(const fs::path& file)
{
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error instead of a new empty database. SQLite
    // usually hands back a handle even on failure; the message belongs to it, so it is copied
    // before the close.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "cannot open: " + message;
    }
    std::string result;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    // If the statement could not be prepared, stmt is null and the step returns an error at once.
    // The result then stays empty and the connection's message is used.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (!result.empty()) result += "; ";
        result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    if (result.empty()) result = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

TEST(SqliteSettingsStoreTest, CreatesItsFileAndKeepsValuesAcrossReopen)
{
    TempDirectory dir;
    const fs::path dataDir = dir / "nested/data";
    {
        // The inner scope closes the store, so the integrity check and the second open see only
        // what was left on disk.
        auto store = OpenStore(dataDir);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Path(), dataDir / "settings.sqlite3");
        store->SetInt("Level", 4);
        store->SetString("Name", "Captain");
    }
    EXPECT_EQ(IntegrityCheck(dataDir / "settings.sqlite3"), "ok");
    auto store = OpenStore(dataDir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetString("Name"), "Captain");
    // Creating the database must leave no file with ".new" in its name beside the finished one.
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
    }
}

TEST(SqliteSettingsStoreTest, WritesAreVisibleToAnotherConnectionAtOnce)
{
    TempDirectory dir;
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    // The store stays open while the second connection reads, so the value must have been
    // committed by SetInt and not held back until close.
    store->SetInt("Money", 77);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "settings.sqlite3").c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(other, "SELECT int_value FROM settings WHERE key = 'Money'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 77);
    sqlite3_finalize(stmt);

    // WAL mode is recorded in the database file, so a connection that never asked for it reports
    // it too.
    sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST(SqliteSettingsStoreTest, FullDiskIsReportedAndEarlierValuesStay)
{
    TempDirectory dir;
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("Name", "before"));
    // Capping the file at its current size is how a full disk looks to SQLite.
    ASSERT_EQ(sqlite3_exec(store->Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    // 200 * 1024 characters need far more pages than the capped file can gain. The write must fail
    // as a whole and leave "before" readable.
    EXPECT_FALSE(store->SetString("Name", std::string(200 * 1024, 'z')));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "settings.sqlite3").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "full"));
    EXPECT_EQ(store->GetString("Name"), "before");

    // Raising the cap on the same connection shows that the failed write left no open transaction
    // or lasting error behind.
    ASSERT_EQ(sqlite3_exec(store->Handle(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store->SetString("Name", "after"));
    EXPECT_EQ(store->GetString("Name"), "after");
}

TEST(SqliteSettingsStoreTest, NewerLayoutIsRefusedAndLeftAlone)
{
    TempDirectory dir;
    { OpenStore(dir.Path()); }
    const fs::path file = dir / "settings.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Marks the file with a higher layout number. The connection is closed before the bytes are
    // read, so the change is part of the copy compared later.
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string before = ReadFile(file);

    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(dir.Path(), error));
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    // Refusing must not write to the file, nor treat it as damaged and move it aside.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(dir.NamesStartingWith("settings.sqlite3.corrupt").empty());
}

// A valid store spread over many pages, closed so that everything is in the main file.
std::string MakeMultiPageStore(const fs::path& dir)
{
    {
        auto store = OpenStore(dir);
        // 40 values of 2000 characters give at least 80000 bytes, above the 16 * 4096 = 65536 the
        // corruption test requires. The letters repeat after 26 keys, so key27 holds 'b' again.
        for (int i = 0; i < 40; ++i) store->SetString("key" + std::to_string(i), std::string(2000, 'a' + i % 26));
    }
    return ReadFile(dir / "settings.sqlite3");
}

std::string Noise(std::size_t bytes, unsigned seed)
{
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string noise(bytes, '\0');
    for (char& c : noise) c = static_cast<char>(rng() & 0xff);
    return noise;
}

// One way to damage a store: make receives the bytes of a valid file and returns those to put in
// its place, and may ignore its input.
struct CorruptFile {
    const char* name;
    std::function<std::string(const std::string& valid)> make;
};

// GoogleTest finds this by argument lookup and prints the name; otherwise it would dump the raw
// bytes of the struct.
void PrintTo(const CorruptFile& file, std::ostream* out) { *out << file.name; }

class SqliteSettingsStoreCorruptionTest : public ::testing::TestWithParam<CorruptFile> {};

TEST_P(SqliteSettingsStoreCorruptionTest, IsMovedAsideLoggedAndReplaced)
{
    TempDirectory dir;
    const std::string valid = MakeMultiPageStore(dir.Path());
    // Guarantees that the edits at fixed offsets, the last ending at byte 8192, fall inside the
    // file.
    ASSERT_GT(valid.size(), 16u * 4096u);
    const fs::path file = dir / "settings.sqlite3";
    const std::string broken = GetParam().make(valid);
    WriteFile(file, broken);
    // A -wal file belongs to the database beside it, so it has to move along with the broken file;
    // left behind, it would sit next to the new one.
    WriteFile(dir / "settings.sqlite3-wal", "stale journal");

    LogCapture log;
    std::string error;
    auto store = SqliteSettingsStore::Open(dir.Path(), error);
    ASSERT_TRUE(store) << error;

    // The file and its -wal, untouched; a -shm only if SQLite made one while looking.
    auto moved = dir.NamesStartingWith("settings.sqlite3.corrupt-");
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(ReadFile(dir / moved[0]), broken);
    EXPECT_EQ(ReadFile(dir / (moved[0] + "-wal")), "stale journal");
    // Whatever else was moved must carry the same base name, so the parts of one damaged database
    // can be matched up later.
    for (std::size_t i = 1; i < moved.size(); ++i) {
        EXPECT_TRUE(moved[i] == moved[0] + "-wal" || moved[i] == moved[0] + "-shm") << moved[i];
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / moved[0]).string()));

    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_TRUE(store->SetInt("Money", 5));
    // Closes the replacement before it is checked and opened again, to prove that the new file is
    // sound on its own.
    store.reset();
    EXPECT_EQ(IntegrityCheck(file), "ok");

    // Drops the messages of the first open, so the last check sees only whether the second one
    // complained.
    log.Clear();
    store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Money"), 5);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "not readable"));
}

// Takes its bytes by value, so the caller's valid copy stays intact, and replaces a range by noise
// of equal length, so the file size does not change.
std::string Overwrite(std::string bytes, std::size_t offset, std::size_t length, unsigned seed)
{
    bytes.replace(offset, length, Noise(length, seed));
    return bytes;
}

// The cases run from no content to a sound database of another kind. Truncated cuts at half the
// size plus 100, which is never a multiple of 4096; the noise hits either the 100-byte header or
// the page that starts at 4096, where the header still looks right.
INSTANTIATE_TEST_SUITE_P(Files, SqliteSettingsStoreCorruptionTest,
    ::testing::Values(
        CorruptFile{"Empty", [](const std::string&) { return std::string(); }},
        CorruptFile{"ZeroFilled", [](const std::string&) { return std::string(8192, '\0'); }},
        CorruptFile{"Truncated", [](const std::string& valid) { return valid.substr(0, valid.size() / 2 + 100); }},
        CorruptFile{"NoiseOverHeader", [](const std::string& valid) { return Overwrite(valid, 0, 100, 1); }},
        CorruptFile{"NoiseOverPageTwo", [](const std::string& valid) { return Overwrite(valid, 4096, 4096, 2); }},
        CorruptFile{"TextFile",
            [](const std::string&) { return std::string("Money=20\nName=Player\n"); }},
        CorruptFile{"OtherDatabase",
            [](const std::string&) {
                TempDirectory other;
                sqlite3* db = nullptr;
                sqlite3_open((other / "x.db").c_str(), &db);
                sqlite3_exec(db, "CREATE TABLE scores(v INTEGER); INSERT INTO scores VALUES(1);", nullptr, nullptr, nullptr);
                // Closed before reading so that the table is in the file, while the directory
                // object lives until the bytes are returned.
                sqlite3_close(db);
                return ReadFile(other / "x.db");
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStoreTest, SecondCorruptionNeverOverwritesTheFirstCopy)
{
    TempDirectory dir;
    const fs::path file = dir / "settings.sqlite3";
    WriteFile(file, "first broken file");
    { OpenStore(dir.Path()); }
    WriteFile(file, "second broken file");
    { OpenStore(dir.Path()); }

    auto moved = dir.NamesStartingWith("settings.sqlite3.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    // The names of the copies are not assumed to follow the order of the events, so the contents
    // are sorted before comparing.
    std::vector<std::string> contents{ReadFile(dir / moved[0]), ReadFile(dir / moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST(SqliteSettingsStoreTest, UnwritableDirectoryGivesAnErrorNotACrash)
{
    TempDirectory dir;
    // A file in place of a parent directory fails for any user, whereas removed write permission
    // would not stop root.
    WriteFile(dir / "plainfile", "x");
    std::string error;
    EXPECT_FALSE(SqliteSettingsStore::Open(dir / "plainfile" / "data", error));
    EXPECT_NE(error.find("plainfile"), std::string::npos) << error;
}

// The child writes "w<i>" then "counter" = i, each in its own transaction, and only then
// reports i on the pipe: every reported i must be on disk whatever moment the kill hits.
[[noreturn]] void RunWriter(const fs::path& dir, int first, int ackFd)
{
    Debug::SetQuiet(true);
    std::string error;
    auto store = SqliteSettingsStore::Open(dir, error);
    // _exit leaves without running exit handlers or flushing buffers copied from the parent by
    // fork, so the child cannot repeat test output. The codes separate a failed open (3), store
    // write (4) and pipe write (5).
    if (!store) _exit(3);
    for (int i = first;; ++i) {
        if (!store->SetString("w" + std::to_string(i), "value-" + std::to_string(i))) _exit(4);
        if (!store->SetInt("counter", i)) _exit(4);
        // A write this small to a pipe is atomic, so the parent never reads half a number.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
    }
}

TEST(SqliteSettingsStoreCrashTest, AcknowledgedWritesSurviveSigkillAtAnyMoment)
{
    TempDirectory dir;
    const fs::path file = dir / "settings.sqlite3";
    std::mt19937 rng(20261223);
    // Kills land anywhere in the first maxDelay microseconds of a writer's life. On a busy machine a
    // durable write can take longer than that, so a round without acknowledgements widens the window.
    int maxDelay = 12000;
    // Highest number acknowledged in any round. The next writer starts one above it and may
    // rewrite an entry that was stored but not reported, with the same value, so the counter never
    // goes back.
    int lastAck = 0;
    int kills = 0;
    int writerFailures = 0;
    // The loop ends after 300 kills or 15 seconds, whichever comes first, so a slow disk means
    // fewer rounds and not a hanging test.
    const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(15);

    while (kills < 300 && std::chrono::steady_clock::now() < budget) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.Path(), lastAck + 1, fds[1]);
        }
        // The parent must give up its own write end, or the read loop below would never see the
        // end of the pipe and would block.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelay)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the writer is truly gone, so its locks are released before the file is
        // opened here.
        waitpid(pid, &status, 0);
        // A writer that left through _exit was not signalled, which means it hit an error before
        // the kill.
        if (!WIFSIGNALED(status)) ++writerFailures;
        ++kills;

        std::vector<int> acks;
        int value;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) acks.push_back(value);
        close(fds[0]);
        // The window goes from 12000 to 24000 and so on, up to 2 seconds.
        if (acks.empty()) maxDelay = std::min(maxDelay * 2, 2'000'000);

        // A kill may land before the database exists. That is acceptable only while no write has
        // been acknowledged in this round or earlier.
        if (!fs::exists(file)) {
            ASSERT_EQ(lastAck, 0) << "the store vanished after acknowledged writes";
            ASSERT_TRUE(acks.empty());
            continue;
        }
        // Runs before the store is opened, because opening would move a damaged file aside and
        // hide the damage behind a new one.
        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kills;
        LogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        ASSERT_FALSE(log.Contains(LogLevel::Error, "not readable")) << "after kill " << kills;
        if (!acks.empty()) lastAck = acks.back();
        // The counter may be ahead, since the kill can fall between storing i and reporting it,
        // but it may not be behind.
        ASSERT_GE(store->GetInt("counter"), lastAck) << "after kill " << kills;
        for (int ack : acks) {
            ASSERT_EQ(store->GetString("w" + std::to_string(ack)), "value-" + std::to_string(ack))
                << "acknowledged write " << ack << " lost at kill " << kills;
        }
    }
    EXPECT_EQ(writerFailures, 0) << "the writer stopped by itself instead of being killed";
    // Without this check the test would pass even if each writer died before storing anything.
    EXPECT_GT(lastAck, 0) << "no write was ever acknowledged, so nothing was tested";
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    // The loop above checked only the writes of its own round; this looks at all of them again, so
    // a later recovery that lost older entries is caught.
    for (int i = 1; i <= lastAck; ++i) ASSERT_EQ(store->GetString("w" + std::to_string(i)), "value-" + std::to_string(i));
    EXPECT_TRUE(dir.NamesStartingWith("settings.sqlite3.corrupt").empty());
}

} // namespace
} // namespace Engine
