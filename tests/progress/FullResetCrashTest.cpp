// The full reset deletes every stored key at once: a process that dies while it runs leaves the
// store whole or empty, never with some keys gone and others kept.
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/TempDirectory.h"
#include "progress/SavedProgress.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Velk::UI {
namespace {

constexpr int kKeys = 60;

// Dies inside the reset after `steps` virtual-machine steps of the deletion.
[[noreturn]] void ResetAndDie(const std::filesystem::path& dir, int steps)
{
    std::string error;
    std::shared_ptr<Engine::SqliteSettingsStore> store = Engine::SqliteSettingsStore::Open(dir, error);
    if (!store) _exit(3);
    static int left = 0;
    left = steps;
    sqlite3_progress_handler(store->Handle(), 1, [](void*) -> int {
        if (--left <= 0) _exit(0);
        return 0;
    }, nullptr);
    Engine::Services::SetSettings(store);
    SavedProgress::DeleteAll();
    _exit(1); // the reset finished before the chosen moment
}

TEST(FullResetCrashTest, ADeathDuringTheResetLeavesEveryKeyOrNone)
{
    int cutShort = 0;
    for (int steps : {1, 10, 50, 200, 1000}) {
        SCOPED_TRACE("dies after " + std::to_string(steps) + " steps");
        Engine::Testing::TempDirectory dir;
        {
            std::string error;
            auto store = Engine::SqliteSettingsStore::Open(dir.Path(), error);
            ASSERT_NE(store, nullptr) << error;
            for (int i = 0; i < kKeys; ++i) store->SetInt("Key" + std::to_string(i), i);
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ResetAndDie(dir.Path(), steps);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "the child could not open the store";
        cutShort += WEXITSTATUS(status) == 0;

        std::string error;
        auto store = Engine::SqliteSettingsStore::Open(dir.Path(), error);
        ASSERT_NE(store, nullptr) << error;
        int left = 0;
        for (int i = 0; i < kKeys; ++i) left += store->HasKey("Key" + std::to_string(i));
        EXPECT_TRUE(left == 0 || left == kKeys) << left << " of " << kKeys << " keys survived";
    }
    EXPECT_GT(cutShort, 0) << "no run died inside the reset; the test proved nothing";
}

} // namespace
} // namespace Velk::UI
