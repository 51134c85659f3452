// The real program in a window (under xvfb-run when there is no display): the window opens
// where and as large as it was last time, and closing it keeps that for the next launch.
#include "platform/sdl/PreferencesFile.h"
#include "platform/sdl/WindowSettings.h"
#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace Engine {
namespace {

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

TEST(WindowPlacementTest, SizeAndPlaceAreRestoredOnTheNextLaunch)
{
    std::string prefix;
    if (!HasDisplay()) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "no display and no xvfb-run: install xvfb and xauth (scripts/setup) to run window tests";
        prefix = "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    }
    Testing::TempDirectory dir;
    const auto data = dir / "data";
    // Off centre on purpose: centred, a 420 x 640 window would sit at 430, 192.
    {
        PreferencesFile prefs(data / PreferencesFile::kFileName);
        WindowSettings last;
        last.width = 420;
        last.height = 640;
        last.hasPosition = true;
        last.x = 130;
        last.y = 90;
        last.Save(&prefs);
    }
    // Waits for the window to be up, then closes it as a desktop would (SIGTERM becomes a quit).
    const std::string game = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                             "ASAN_OPTIONS=detect_leaks=0 '" FLOTSAM_EXE "' --scene sandbox --data-dir '" + data.string() + "'";
    Testing::WriteFile(dir / "run.sh", game + " &\npid=$!\nfor i in $(seq 300); do grep -q OpenGL '" + (data / "log.txt").string() +
        "' 2>/dev/null && break; sleep 0.1; done\nsleep 0.5\nkill -TERM $pid\nwait $pid\n");
    const int raw = std::system((prefix + "sh '" + (dir / "run.sh").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << Testing::ReadFile(dir / "out.txt");

    PreferencesFile prefs(data / PreferencesFile::kFileName);
    const WindowSettings next = WindowSettings::Load(&prefs);
    const std::string file = Testing::ReadFile(data / PreferencesFile::kFileName);
    EXPECT_EQ(next.width, 420) << file;
    EXPECT_EQ(next.height, 640) << file;
    ASSERT_TRUE(next.hasPosition) << file;
    EXPECT_EQ(next.x, 130) << file;
    EXPECT_EQ(next.y, 90) << file;
    EXPECT_FALSE(next.fullscreen);
}

} // namespace
} // namespace Engine
