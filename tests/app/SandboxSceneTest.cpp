/*
 * Starts the game with several spellings of one scene name and checks the exit status and the
 * message for each.
 */
#include "RunFlotsam.h"

#include <gtest/gtest.h>

namespace Flotsam::Testing {
namespace {

struct NameCase {
    const char* asked;
    int status;
    const char* says;
};

TEST(SandboxSceneTest, AnyCaseOfTheShortNameOpensTheSandboxAndOtherNamesAreLookedUpAsGiven)
{
    ScratchDir data("sandbox-name");
    // Three spellings differ only in case and must all report "Sandbox"; the longer "sandboxes"
    // must be refused and quoted back as typed.
    for (const NameCase& c : {NameCase{"Sandbox", 0, "Scene loaded: Sandbox"}, NameCase{"sandbox", 0, "Scene loaded: Sandbox"},
                              NameCase{"SANDBOX", 0, "Scene loaded: Sandbox"},
                              NameCase{"sandboxes", 1, "no scene named \"sandboxes\""}}) {
        ProcessRun run = RunFlotsam(std::string("--headless --seconds 0.5 --scene ") + c.asked + " --data-dir '" +
                                    data.path.string() + "'");
        EXPECT_EQ(run.status, c.status) << c.asked << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.asked << ": " << run.output;
    }
}

} // namespace
} // namespace Flotsam::Testing
