/*
 * Checks file operations that must not lose data: a rename that refuses to overwrite, and a write
 * that replaces a whole file at once. Each test works in its own temporary directory.
 */
#include "platform/services/FileOps.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::WriteFile;

TEST(FileOpsTest, RenameNoReplaceRefusesAnExistingTarget)
{
    Testing::TempDirectory dir;
    WriteFile(dir / "a", "new");
    WriteFile(dir / "b", "old");
    std::string error;
    // Plain POSIX rename would silently replace b. Here both files must survive with their
    // contents, and the error has to name the target.
    EXPECT_FALSE(FileOps::RenameNoReplace(dir / "a", dir / "b", error));
    EXPECT_NE(error.find((dir / "b").string()), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir / "a"), "new");
    EXPECT_EQ(ReadFile(dir / "b"), "old");
    EXPECT_TRUE(FileOps::RenameNoReplace(dir / "a", dir / "c", error)) << error;
    EXPECT_EQ(ReadFile(dir / "c"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST(FileOpsTest, WriteAtomicallyReplacesTheWholeFileAndLeavesNoTemporary)
{
    Testing::TempDirectory dir;
    // The old content is longer than the new, so writing over it in place without truncating would
    // leave a tail behind "short".
    WriteFile(dir / "f", "a much longer earlier content");
    const std::string text = "short";
    std::string error;
    ASSERT_TRUE(FileOps::WriteAtomically(dir / "f",
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error))
        << error;
    EXPECT_EQ(ReadFile(dir / "f"), "short");
    // The listing must hold f alone; a temporary file left behind would show up here.
    EXPECT_EQ(dir.NamesStartingWith(""), (std::vector<std::string>{"f"}));
}

} // namespace
} // namespace Engine
