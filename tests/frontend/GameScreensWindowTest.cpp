// The game's screens in a real window, English and Russian: the terms panel of a first launch,
// the start screen, play with its interface, and the settings opened as the pause menu. The
// pictures are kept in build/<preset>/screenshots/. The runs also read the game clock the
// program reports at exit, to show that the pause menu and a lost focus stop it.
#include "WindowRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Flotsam::Testing;

constexpr int kFrames = 100; // 1.7 s of game at the capture's fixed 1/60 s

class GameScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!WindowPrefix(prefix, skip)) GTEST_SKIP() << skip;
        dir = fs::temp_directory_path() / ("flotsam-screens-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    struct Shot {
        std::string output;
        Picture picture;
        double clock = -1.0;
    };
    // A first launch (fresh data) in `language`, with the script's lines, ending in a screenshot.
    Shot Run(const std::string& name, const std::string& language, const std::string& script)
    {
        Shot shot;
        const fs::path data = dir / name;
        const fs::path png = dir / (name + ".png");
        const fs::path commands = dir / (name + ".commands");
        std::ofstream(commands) << script;
        const std::string command = prefix + kWindowEnvironment + "'" FLOTSAM_EXE "' --lang " + language + " --frames " +
                                    std::to_string(kFrames) + " --screenshot '" + png.string() + "' --data-dir '" + data.string() +
                                    "' --commands '" + commands.string() + "'";
        const ProcessRun run = Shell(command, dir / (name + ".txt"));
        shot.output = run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        if (!fs::exists(png)) {
            ADD_FAILURE() << name << ": no screenshot\n" << run.output;
            return shot;
        }
        KeepScreenshot(png, name + ".png");
        shot.picture = LoadPicture(png);
        std::smatch m;
        if (std::regex_search(shot.output, m, std::regex("game clock ([0-9.]+) s"))) shot.clock = std::stod(m[1]);
        return shot;
    }
    // Distinct colours (to 4 bits per channel): a blank or a frozen-black frame has few.
    static std::size_t Colours(const Picture& p)
    {
        std::set<int> colours;
        for (int y = 0; y < p.height; y += 4)
            for (int x = 0; x < p.width; x += 4) {
                const unsigned char* c = p.At(x, y);
                colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
            }
        return colours.size();
    }
    // Share of the picture's middle band that is dimmed dark (a panel over the game).
    static double DarkShare(const Picture& p)
    {
        int n = 0, dark = 0;
        for (int y = p.height / 3; y < p.height * 2 / 3; y += 3)
            for (int x = 0; x < p.width; x += 3) {
                const unsigned char* c = p.At(x, y);
                ++n;
                dark += (c[0] + c[1] + c[2]) < 180;
            }
        return n ? static_cast<double>(dark) / n : 0.0;
    }

    std::string prefix, skip;
    fs::path dir;
};

const char* const kAccept = "0.2 ui.press Terms/Panel/AcceptButton\n";
const char* const kPlay = "0.4 ui.press PlayButton\n";

TEST_F(GameScreensWindowTest, ScreensInEnglishAndRussian)
{
    for (const std::string language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "English" ? "en" : "ru";
        const Shot terms = Run("terms_" + tag, language, "");
        const Shot start = Run("start_" + tag, language, kAccept);
        const Shot play = Run("ingame_" + tag, language, std::string(kAccept) + kPlay);
        const Shot paused = Run("settings_" + tag, language, std::string(kAccept) + kPlay + "1.0 ui.press SettingsButton\n");
        for (const Shot* s : {&terms, &start, &play, &paused}) {
            EXPECT_EQ(s->picture.width, 540);
            EXPECT_EQ(s->picture.height, 960);
            EXPECT_GE(Colours(s->picture), 30u);
        }
        // The terms and settings panels darken the sea behind them; play shows it.
        EXPECT_GT(DarkShare(terms.picture), 0.5);
        EXPECT_GT(DarkShare(paused.picture), 0.4);
        EXPECT_LT(DarkShare(play.picture), 0.3);

        // Played through, the clock runs with the frames; behind the pause menu it stops.
        EXPECT_GT(play.clock, 1.5) << play.output;
        EXPECT_GT(paused.clock, 0.9) << paused.output;
        EXPECT_LT(paused.clock, 1.1) << "the game stepped behind the pause menu\n" << paused.output;
    }
}

TEST_F(GameScreensWindowTest, LosingTheFocusStopsTheClock)
{
    const Shot away = Run("focus_lost", "English", std::string(kAccept) + kPlay + "1.0 window.focus 0\n");
    EXPECT_GT(away.clock, 0.9) << away.output;
    EXPECT_LT(away.clock, 1.1) << "the game stepped without the focus\n" << away.output;
    // It comes back to the pause menu.
    EXPECT_GT(DarkShare(away.picture), 0.4);
}

} // namespace
