/*
 * Checks that writers in the data directory do not follow or overwrite what already sits at their
 * file names. Each kind of obstacle is planted at the analytics, lock and log file in turn; the
 * writer must move it aside, warn, and start a fresh regular file. The remaining tests cover
 * linked folders, permissions under a umask and a relative directory name. Umask and working
 * directory belong to the whole process, so those tests put them back before asserting.
 */
#include "platform/services/DataFile.h"

#include "platform/core/Debug.h"
#include "platform/services/DataDirectoryLock.h"
#include "platform/services/FileOps.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/PngWriter.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What a hostile or careless hand may leave at a name the game writes in its data directory.
enum class Planted { LinkToOutside, DanglingLink, HardLink, Fifo, Directory };

// The text also becomes the test name suffix, so each value needs its own description.
const char* Describe(Planted p)
{
    switch (p) {
    case Planted::LinkToOutside: return "a link to a file outside";
    case Planted::DanglingLink: return "a dangling link";
    case Planted::HardLink: return "a hard link to a file outside";
    case Planted::Fifo: return "a pipe";
    case Planted::Directory: return "a directory";
    }
    return "?";
}

// Keeps the bystander file next to the data directory, not in it, so a write that follows a link
// shows up as a change to that file.
class DataFileTest : public ::testing::TestWithParam<Planted> {
protected:
    Testing::TempDirectory dir;
    fs::path data = dir / "data";
    fs::path outside = dir / "outside.txt";
    // The bystander's last line is unfinished: the analytics tail repair would cut it.
    const std::string bystander = "{\"mine\": 1}\n{\"unfinished";

    void SetUp() override
    {
        fs::create_directories(data);
        Testing::WriteFile(outside, bystander);
    }
    void Plant(const fs::path& at)
    {
        // The parent folder, analytics for example, does not exist yet in the fresh data
        // directory.
        fs::create_directories(at.parent_path());
        switch (GetParam()) {
        case Planted::LinkToOutside: fs::create_symlink(outside, at); break;
        // The folder of the target is missing as well, so the link cannot be opened even to create
        // a file.
        case Planted::DanglingLink: fs::create_symlink(dir / "nowhere" / "x", at); break;
        case Planted::HardLink: fs::create_hard_link(outside, at); break;
        case Planted::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
        // The inner folder makes the directory non-empty, so neither rmdir nor a rename over it
        // could clear the name.
        case Planted::Directory: fs::create_directories(at / "inside"); break;
        }
    }
    // The planted thing is kept, renamed, and the name now holds a regular file of one link.
    void ExpectMovedAsideAndReplaced(const fs::path& at, const LogCapture& log)
    {
        EXPECT_EQ(Testing::ReadFile(outside), bystander) << "the file outside was touched";
        struct stat info {};
        // lstat looks at the name itself; stat would follow a leftover link and report the regular
        // file behind it.
        ASSERT_EQ(::lstat(at.c_str(), &info), 0) << at;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << at;
        // A count of 2 would mean the name still shares its contents with the hard-linked file
        // outside.
        EXPECT_EQ(info.st_nlink, 1u) << at;
        // Counts the siblings named after the file plus ".moved-". Zero would mean the obstacle
        // was deleted, more than one that it was moved repeatedly.
        int aside = 0;
        for (const auto& e : fs::directory_iterator(at.parent_path()))
            if (e.path().filename().string().rfind(at.filename().string() + ".moved-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1) << "what was there is moved aside, not deleted";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, at.string())) << "the move is said in a warning";
    }
};

TEST_P(DataFileTest, TheAnalyticsFileIsNeverWrittenOrCutThroughWhatWasPlanted)
{
    LogCapture log;
    const fs::path file = data / "analytics" / "events.jsonl";
    Plant(file);
    JsonLinesFile lines(file);
    EXPECT_EQ(lines.Append({"{\"a\":1}\n"}, false), 1u);
    ExpectMovedAsideAndReplaced(file, log);
    // The new file holds the appended line alone, with nothing carried over from what was planted.
    EXPECT_EQ(Testing::ReadFile(file), "{\"a\":1}\n");
}

TEST_P(DataFileTest, TheLockIsNeverTakenThroughWhatWasPlanted)
{
    LogCapture log;
    Plant(data / DataDirectoryLock::FileName);
    DataDirectoryLock lock;
    std::string error;
    ASSERT_TRUE(lock.TryAcquire(data, error)) << error;
    ExpectMovedAsideAndReplaced(data / DataDirectoryLock::FileName, log);
}

TEST_P(DataFileTest, TheLogIsNeverWrittenThroughWhatWasPlanted)
{
    LogCapture log;
    const fs::path file = data / "log.txt";
    Plant(file);
    Debug::SetQuiet(true);
    Debug::SetLogFile(file);
    Debug::Log("after the move");
    // Detaches the log from the file before it is read back, so later messages do not go there.
    Debug::SetLogFile({});
    Debug::SetQuiet(false);
    EXPECT_EQ(Testing::ReadFile(outside), bystander);
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    const std::string text = Testing::ReadFile(file);
    // The warning about the move has to end up in the new file, which means it is written after
    // the replacement is open.
    EXPECT_NE(text.find("[warning] " + file.string()), std::string::npos) << "the log itself says what was moved: " << text;
    EXPECT_NE(text.find("after the move"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Planted, DataFileTest,
    ::testing::Values(Planted::LinkToOutside, Planted::DanglingLink, Planted::HardLink, Planted::Fifo, Planted::Directory),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a pipe" becomes
        // "a_pipe". The cast to unsigned char matters because isalnum is undefined for negative
        // values.
        std::string name = Describe(info.param);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(DataFileFolderTest, ALinkedAnalyticsOrScreenshotFolderIsMovedAsideNotWrittenInto)
{
    Testing::TempDirectory dir;
    const fs::path data = dir / "data";
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    // Here the folder is the link while the file name inside it is free, so a check of the last
    // path component alone would miss it.
    fs::create_directory_symlink(elsewhere, data / "analytics");
    fs::create_directory_symlink(elsewhere, data / PngWriter::ScreenshotFolder);
    LogCapture log;

    EXPECT_EQ(JsonLinesFile(data / "analytics" / "events.jsonl").Append({"{}\n"}, false), 1u);
    // One pixel of four bytes is the smallest image for a 1 by 1 screenshot.
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_TRUE(PngWriter::SaveScreenshot(data, 1, 1, pixel).ok);

    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing reaches the linked folder";
    EXPECT_FALSE(fs::is_symlink(data / "analytics"));
    EXPECT_FALSE(fs::is_symlink(data / PngWriter::ScreenshotFolder));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics"));
}

TEST(DataFileFolderTest, TheDataDirectoryIsPrivateAndScreenshotsFollowTheUmask)
{
    Testing::TempDirectory dir;
    const fs::path data = dir / "parent" / "data";
    // Nothing may return early until the old mask is back, so the results are stored first and
    // asserted afterwards.
    const mode_t old = ::umask(027);
    std::string error;
    const bool made = FileOps::EnsureDirectory(data, error);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    const PngWriter::Result shot = PngWriter::SaveScreenshot(data, 1, 1, pixel);
    ::umask(old);
    ASSERT_TRUE(made) << error;
    ASSERT_TRUE(shot.ok) << shot.error;
    // The mask alone would give 0777 & ~027 = 0750; owner_all is 0700, so the directory is made
    // stricter than the umask asks.
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    // 0666 & ~027 = 0640: read and write for the owner, read for the group.
    EXPECT_EQ(fs::status(shot.path).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(DataFile::UnderUmask(0666), static_cast<mode_t>(0666 & ~old));
    // umask returns the mask it replaces, so this shows that UnderUmask restored the mask after
    // reading it.
    EXPECT_EQ(::umask(old), old) << "reading the umask leaves it as it was";
}

TEST(DataFileFolderTest, ARelativeDataDirectoryOfOneNameIsCreated)
{
    Testing::TempDirectory dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    std::string error;
    // A path of one name has an empty parent path, which must not be treated as a directory to
    // create.
    const bool made = FileOps::EnsureDirectory("data", error);
    fs::current_path(previous);
    EXPECT_TRUE(made) << error;
    EXPECT_TRUE(fs::is_directory(dir / "data"));
}

} // namespace
} // namespace Engine
