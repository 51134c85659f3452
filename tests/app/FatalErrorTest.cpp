/*
 * Feeds the game binary a broken data directory, bad flags, damaged content or a faulty command
 * script, and checks how it exits. Each test prepares its input in its own scratch directory,
 * names it on the command line through RunFlotsam, and judges the captured status and output.
 * Content is damaged in a copy, so the source tree is left as it was and the other tests still
 * find it whole.
 */
#include "RunFlotsam.h"
#include "support/EditFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Flotsam::Testing {
namespace {

namespace fs = std::filesystem;

// Ordinary mistakes must end the program with one line on stderr and the documented status
// (2: a flag or a path, 1: the content), never with "terminate called" and a core.
class FatalErrorTest : public ::testing::Test {
protected:
    // The fixture is built while its test is already running, so current_test_info is set here and
    // gives each test its own directory name.
    ScratchDir scratch{"fatal-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Must stay below scratch: members are initialised in declaration order and this one reads
    // scratch.path. The directory itself is not created here.
    fs::path data = scratch.path / "data";

    // Looks only at line starts, so "flotsam: a" followed by "x flotsam: b" counts as 1. A last
    // line without a newline still counts.
    static int CountLines(const std::string& output, const std::string& prefix)
    {
        int n = 0;
        std::size_t at = 0;
        while (at < output.size()) {
            const std::size_t end = output.find('\n', at);
            // compare stops at the end of the output, so a remainder shorter than the prefix is
            // simply unequal.
            if (output.compare(at, prefix.size(), prefix) == 0) ++n;
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return n;
    }

    // The message is looked for only in the first "flotsam: " line, not in the whole output. With
    // no such line LineStartingWith gives "", which fails the check for any non-empty mention.
    static void ExpectOneLineExit(const ProcessRun& run, int status, const std::string& mentions, const std::string& what)
    {
        EXPECT_EQ(run.status, status) << what << ":\n" << run.output;
        EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << what << ":\n" << run.output;
        EXPECT_EQ(CountLines(run.output, "flotsam: "), 1) << what << ":\n" << run.output;
        EXPECT_NE(LineStartingWith(run.output, "flotsam: ").find(mentions), std::string::npos)
            << what << " should mention \"" << mentions << "\":\n" << run.output;
    }

    // A copy of the shipped content for a test to break.
    fs::path CopyContent()
    {
        // fs::copy creates the target folder, but refuses files that already exist, so call this
        // once per test.
        const fs::path copy = scratch.path / "content";
        fs::copy(fs::path(FLOTSAM_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
        return copy;
    }

    static void Replace(const fs::path& file, const std::string& from, const std::string& to)
    {
        Engine::Testing::ReplaceInFile(file, from, to);
    }
};

TEST_F(FatalErrorTest, DataDirectoriesTheGameCannotUseExitWithStatusTwo)
{
    const fs::path file = scratch.path / "plain-file";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(file) << "not a directory";
    const fs::path loop = scratch.path / "loop";
    // A link whose target is its own path: creating it works, resolving it never ends and is
    // reported as an error.
    fs::create_symlink(loop, loop);
    struct Case {
        std::string dir;
        const char* what;
    };
    // The 300-letter name is over the 255 bytes that common Linux file systems allow for one path
    // component. The "below" case fails one level higher, since its parent is a plain file.
    for (const Case& c : {Case{file.string(), "a file"}, Case{(file / "below").string(), "under a file"},
                          Case{loop.string(), "a symlink loop"}, Case{(scratch.path / std::string(300, 'd')).string(), "too long a name"},
                          Case{"/dev/null", "a device"}}) {
        ProcessRun run = RunFlotsam("--headless --seconds 0.1 --data-dir '" + c.dir + "'");
        ExpectOneLineExit(run, 2, "--data-dir", c.what);
    }
}

TEST_F(FatalErrorTest, NumbersThatAreNotFiniteAndScenesGivenAsPathsAreBadFlags)
{
    struct Case {
        std::string args;
        const char* mentions;
    };
    // The --seconds cases repeat a flag already given as 0.1, so the second value has to be
    // checked as well. For scenes, 251 letters plus the five of ".json" make 256, one over the
    // usual limit of 255, while the 250 used further down fit exactly. The quoted '' reaches the
    // program as an empty argument.
    for (const Case& c : {Case{"--seconds nan", "--seconds"}, Case{"--seconds inf", "--seconds"}, Case{"--seconds -inf", "--seconds"},
                          Case{"--frame-dt nan", "--frame-dt"}, Case{"--frame-dt infinity", "--frame-dt"},
                          Case{"--frames nan", "--frames"}, Case{"--scene " + std::string(251, 's'), "--scene"},
                          Case{"--scene ../content/scenes/Sandbox", "--scene"}, Case{"--scene /etc/passwd", "--scene"},
                          Case{"--scene ..", "--scene"}, Case{"--scene ''", "--scene"}}) {
        ProcessRun run = RunFlotsam("--headless --seconds 0.1 " + c.args + " --data-dir '" + data.string() + "'");
        ExpectOneLineExit(run, 2, c.mentions, c.args);
    }
    // The longest name that still fits a file name is a name: looked for, and not found.
    ProcessRun longest = RunFlotsam("--headless --seconds 0.1 --scene " + std::string(250, 's') + " --data-dir '" + data.string() + "'");
    ExpectOneLineExit(longest, 1, "no scene named", "a 250-character scene name");
}

TEST_F(FatalErrorTest, AShipSystemNobodyRegisteredFailsTheSceneLoadWithStatusOne)
{
    const fs::path content = CopyContent();
    // Only the text inside the quotes changes, so the file is still valid JSON and the failure
    // comes from the name, not from parsing.
    Replace(content / "resources" / "Ships" / "EnemyShip.json", "\"Velk.Core.ConnectSystem\"", "\"Velk.Core.ConectSystem\"");
    ProcessRun run = RunFlotsam("--headless --seconds 0.5 --scene Sandbox --content '" + content.string() + "' --data-dir '" +
                                data.string() + "'");
    ExpectOneLineExit(run, 1, "Velk.Core.ConectSystem", "a misspelled ship system");
    // The same single line has to name both the unknown system and the scene whose load it
    // stopped.
    EXPECT_NE(LineStartingWith(run.output, "flotsam: ").find("Sandbox.json"), std::string::npos) << run.output;
}

TEST_F(FatalErrorTest, AContentFileThatLinksToItselfIsBadContentInPlayAndInTheCheck)
{
    const fs::path content = CopyContent();
    const fs::path ship = content / "resources" / "Ships" / "EnemyShip.json";
    // The original has to go first, because create_symlink fails on a path that exists.
    fs::remove(ship);
    fs::create_symlink(ship, ship);
    ProcessRun play = RunFlotsam("--headless --seconds 0.5 --scene Sandbox --content '" + content.string() + "' --data-dir '" +
                                 data.string() + "'");
    ExpectOneLineExit(play, 1, "EnemyShip.json", "playing a self-linked template");

    // The check is held to the status, the absence of a crash message and the file's name, not to
    // a single "flotsam: " line.
    ProcessRun check = RunFlotsam("--check-content --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_EQ(check.output.find("terminate called"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("EnemyShip.json"), std::string::npos) << check.output;
}

TEST_F(FatalErrorTest, AnUnknownCommandInAScriptIsRefusedBeforeTheRunStarts)
{
    const fs::path script = scratch.path / "run.commands";
    // The bad command is due at 3600 s in a run of 0.5 s, so it can only be noticed by reading the
    // whole script up front. The valid first line shows that the reported line number, 2, counts
    // from 1.
    std::ofstream(script) << "1 call.boss\n3600 call.bos\n";
    ProcessRun run = RunFlotsam("--headless --seconds 0.5 --commands '" + script.string() + "' --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(script.string() + ":2: unknown command \"call.bos\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Scene loaded"), std::string::npos) << "refused before any scene: " << run.output;
}

} // namespace
} // namespace Flotsam::Testing
