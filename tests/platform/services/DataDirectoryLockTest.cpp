/*
 * Checks that one data directory can be locked by one holder at a time, across processes and
 * inside one. Forked children play the other process: one kind tries the lock and reports through
 * its exit status, the other holds it until its socket closes. The refusal text is compared whole.
 */
#include "platform/services/DataDirectoryLock.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using Testing::TempDirectory;

std::string RunningMessage(const std::filesystem::path& dir)
{
    return "Flotsam Fleet is already running with data directory " + dir.string();
}

// Runs TryAcquire in a forked child and returns its exit status: 0 = acquired, 1 = refused
// with the running message, 2 = refused with another message.
int AcquireInChild(const std::filesystem::path& dir)
{
    // The child leaves through _exit so that it does not run the exit handlers or flush the stdio
    // buffers it copied from the test process.
    pid_t pid = fork();
    if (pid == 0) {
        DataDirectoryLock lock;
        std::string error;
        if (lock.TryAcquire(dir, error)) _exit(0);
        _exit(error == RunningMessage(dir) ? 1 : 2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; -1 keeps it apart from 0, 1 and 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that takes the lock, says so on `channel` and holds it until the channel closes.
pid_t HoldLockInChild(const std::filesystem::path& dir, int channel, int parentEnd)
{
    pid_t pid = fork();
    if (pid == 0) {
        // With its copy of the parent's end still open, the child would never read end of file and
        // would hold the lock forever.
        close(parentEnd);
        DataDirectoryLock lock;
        std::string error;
        char byte = lock.TryAcquire(dir, error) ? 'y' : 'n';
        if (write(channel, &byte, 1) != 1) _exit(1);
        while (read(channel, &byte, 1) > 0) {}
        // _exit skips the destructor of the lock, so the lock goes with the process and not
        // through Release.
        _exit(0);
    }
    return pid;
}

TEST(DataDirectoryLockTest, SecondProcessIsRefusedWithTheRunningMessage)
{
    TempDirectory dir;
    DataDirectoryLock lock;
    std::string error;
    ASSERT_TRUE(lock.TryAcquire(dir.Path(), error)) << error;
    EXPECT_TRUE(lock.IsHeld());
    EXPECT_EQ(AcquireInChild(dir.Path()), 1);

    lock.Release();
    EXPECT_EQ(AcquireInChild(dir.Path()), 0);
}

TEST(DataDirectoryLockTest, LockHeldByAnotherProcessRefusesThisOneUntilItEnds)
{
    TempDirectory dir;
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    pid_t child = HoldLockInChild(dir.Path(), fds[1], fds[0]);
    // Only the child may keep this end open. If it dies before writing, the read below then
    // returns 0 instead of blocking.
    close(fds[1]);
    char acquired = 0;
    // Blocks until the child has tried the lock, which rules out a race with the attempt below.
    ASSERT_EQ(read(fds[0], &acquired, 1), 1);
    ASSERT_EQ(acquired, 'y');

    DataDirectoryLock lock;
    std::string error;
    EXPECT_FALSE(lock.TryAcquire(dir.Path(), error));
    EXPECT_EQ(error, RunningMessage(dir.Path()));
    EXPECT_FALSE(lock.IsHeld());

    close(fds[0]);
    int status = 0;
    // Closing the socket only tells the child to end; waiting for it makes sure the lock is gone
    // before the next attempt.
    waitpid(child, &status, 0);
    EXPECT_TRUE(lock.TryAcquire(dir.Path(), error)) << error;
}

TEST(DataDirectoryLockTest, SecondLockInTheSameProcessIsRefusedToo)
{
    TempDirectory dir;
    DataDirectoryLock first;
    DataDirectoryLock second;
    std::string error;
    ASSERT_TRUE(first.TryAcquire(dir.Path(), error));
    // A lock owned by the process as a whole, as classic fcntl record locks are, would let this
    // second attempt through.
    EXPECT_FALSE(second.TryAcquire(dir.Path(), error));

    DataDirectoryLock moved = std::move(first);
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_FALSE(second.TryAcquire(dir.Path(), error)) << "moving the lock must not release it";
}

TEST(DataDirectoryLockTest, UnusableDirectoryNamesThePath)
{
    TempDirectory dir;
    Testing::WriteFile(dir / "file", "x");
    DataDirectoryLock lock;
    std::string error;
    // A regular file stands where the directory should be, so no lock file can be made inside it.
    EXPECT_FALSE(lock.TryAcquire(dir / "file", error));
    EXPECT_NE(error.find((dir / "file").string()), std::string::npos) << error;
}

} // namespace
} // namespace Engine
