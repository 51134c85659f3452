#include "platform/content/Resources.h"
#include "platform/core/Assert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// A broken engine invariant fails the running test with its message instead of trapping the whole
// suite. The exception stops the code after the check; where it cannot leave (a destructor), the
// process ends, the line already printed.
void FailTheTest(const char* condition, const char* message, const char* file, int line)
{
    const std::string what = Engine::AssertLine(condition, message, file, line);
    std::fprintf(stderr, "%s\n", what.c_str());
    ADD_FAILURE_AT(file, line) << what;
    throw std::logic_error(what);
}

} // namespace

int main(int argc, char** argv)
{
    // Logic tests never open a window or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::SetAssertHandler(&FailTheTest);
    // Suites load the checkout's content unless a test points elsewhere; ResetStatics comes back here.
    Engine::Resources::SetDefaultContentRoot(std::filesystem::path(FLOTSAM_SOURCE_DIR) / "content");
    Engine::Resources::SetContentRoot(Engine::Resources::defaultContentRoot());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
