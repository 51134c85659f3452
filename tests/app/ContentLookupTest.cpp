// Where the game finds its content: --content, FLOTSAM_CONTENT, the installed layout beside its
// own folder, or the checkout above a build tree; never a path from the machine it was built on.
#include "RunFlotsam.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace Flotsam::Testing {
namespace {

namespace fs = std::filesystem;

// Runs a copy of the game binary at `exe` from `cwd`, with FLOTSAM_CONTENT as given ("" unsets it).
ProcessRun RunCopy(const fs::path& exe, const fs::path& cwd, const std::string& contentEnv, const std::string& args)
{
    const std::string env = contentEnv.empty() ? "env -u FLOTSAM_CONTENT " : "env FLOTSAM_CONTENT='" + contentEnv + "' ";
    ProcessRun r;
    const std::string cmd = "cd '" + cwd.string() + "' && " + env + "'" + exe.string() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class ContentLookupTest : public ::testing::Test {
protected:
    ScratchDir scratch{"content-lookup"};
    const fs::path content = fs::path(FLOTSAM_SOURCE_DIR) / "content";

    // A prefix holding only bin/flotsam, as if installed without its data.
    fs::path LoneBinary()
    {
        const fs::path exe = scratch.path / "prefix" / "bin" / "flotsam";
        fs::create_directories(exe.parent_path());
        fs::copy_file(FLOTSAM_EXE, exe, fs::copy_options::overwrite_existing);
        return exe;
    }
};

TEST_F(ContentLookupTest, InstalledLayoutIsFoundFromAnyFolder)
{
    const fs::path exe = LoneBinary();
    fs::create_directories(scratch.path / "prefix" / "share" / "flotsam");
    fs::create_directory_symlink(content, scratch.path / "prefix" / "share" / "flotsam" / "content");
    ProcessRun r = RunCopy(exe, fs::temp_directory_path(), "", "--check-content");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find((scratch.path / "prefix" / "share" / "flotsam" / "content").string()), std::string::npos) << r.output;
}

TEST_F(ContentLookupTest, WithoutContentAnywhereItSaysWhereItLookedAndHowToPointAtIt)
{
    const fs::path exe = LoneBinary();
    ProcessRun r = RunCopy(exe, scratch.path, "", "--check-content");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot find the game's content"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find((scratch.path / "prefix" / "share" / "flotsam" / "content").string()), std::string::npos)
        << "names the installed place it tried: " << r.output;
    EXPECT_NE(r.output.find("FLOTSAM_CONTENT"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(FLOTSAM_SOURCE_DIR), std::string::npos) << "no fallback to the tree it was built from: " << r.output;
}

TEST_F(ContentLookupTest, NamedFoldersComeFirstAndAMissingOneIsReported)
{
    const fs::path exe = LoneBinary();
    // The environment finds content for a binary that has none beside it...
    ProcessRun env = RunCopy(exe, scratch.path, content.string(), "--check-content");
    EXPECT_EQ(env.status, 0) << env.output;
    // ...and --content wins over it.
    ProcessRun flag = RunCopy(exe, scratch.path, (scratch.path / "nowhere").string(), "--check-content --content '" + content.string() + "'");
    EXPECT_EQ(flag.status, 0) << flag.output;

    struct Case {
        std::string env, args, named;
    };
    for (const Case& c : {Case{(scratch.path / "nowhere").string(), "--check-content", "FLOTSAM_CONTENT"},
             Case{"", "--check-content --content '" + (scratch.path / "nowhere").string() + "'", "--content"}}) {
        ProcessRun r = RunCopy(FLOTSAM_EXE, scratch.path, c.env, c.args);
        EXPECT_EQ(r.status, 1) << c.named << ": " << r.output;
        EXPECT_NE(r.output.find(c.named + " " + (scratch.path / "nowhere").string() + " is not a folder"), std::string::npos)
            << "a named folder is not silently replaced by another: " << r.output;
    }
}

} // namespace
} // namespace Flotsam::Testing
