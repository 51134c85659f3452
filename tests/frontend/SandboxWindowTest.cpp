// Starts the real program in a window and looks at what it drew. Under CI there is usually no
// display, so the program is run inside xvfb-run (an X server in memory) when one is missing.

#include "WindowRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Flotsam::Testing;

// Sea blue: clearly more blue than red.
bool IsWater(const unsigned char* c) { return c[2] > c[0] + 40 && c[2] > 90; }
// Decks, borders and crew: anything that is not sea.
bool IsShip(const unsigned char* c) { return !IsWater(c); }

class SandboxWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("flotsam-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SandboxWindowTest, SandboxShowsTheShipOnTheSea)
{
    std::string prefix, skip;
    if (!WindowPrefix(prefix, skip)) GTEST_SKIP() << skip;
    const fs::path shot = dir / "sandbox.png";
    // Leaks are checked by the in-process suites; see kWindowEnvironment.
    const std::string command = prefix + kWindowEnvironment + "'" FLOTSAM_EXE "' --scene sandbox --frames 120 --screenshot '" +
                                shot.string() + "' --data-dir '" + (dir / "data").string() + "'";
    ProcessRun run = Shell(command, dir / "out.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;

    KeepScreenshot(shot, "sandbox.png");

    Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);

    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.At(x, y);
            colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        }
    EXPECT_GE(colours.size(), 30u) << "a blank or single-colour frame";

    // The rim of the picture is open sea (the UI covers a little of it).
    int rim = 0, rimWater = 0;
    for (int i = 0; i < p.width; i += 3)
        for (int y : {2, p.height - 3}) ++rim, rimWater += IsWater(p.At(i, y));
    for (int i = 0; i < p.height; i += 3)
        for (int x : {2, p.width - 3}) ++rim, rimWater += IsWater(p.At(x, i));
    EXPECT_GT(rimWater, rim * 6 / 10) << rimWater << " of " << rim << " rim samples are sea";

    // The camera follows the player's ship, so its rafts fill the middle of the picture.
    int centre = 0, centreShip = 0;
    for (int y = p.height * 2 / 5; y < p.height * 3 / 5; y += 2)
        for (int x = p.width * 2 / 5; x < p.width * 3 / 5; x += 2) ++centre, centreShip += IsShip(p.At(x, y));
    // Gaps between the rafts and the blue skin of their borders read as sea, hence 30 %.
    EXPECT_GT(centreShip, centre * 3 / 10) << centreShip << " of " << centre << " centre samples are ship";
}

// The player's raft at rest in the game, in each water look: its deck pixels are deck, not sea
// showing through it. After play is pressed the camera frames the player's single raft just
// under the middle of the picture; its two crew stand on its right half, so the lower left of
// the deck is bare.
class DeckTest : public SandboxWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeckTest, TheDeckOfARaftAtRestIsDeckColouredNotWater)
{
    std::string prefix, skip;
    if (!WindowPrefix(prefix, skip)) GTEST_SKIP() << skip;
    const std::string look = GetParam();
    const fs::path commands = dir / "commands.txt";
    std::ofstream(commands) << "0.3 ui.press Terms/Panel/AcceptButton\n0.5 ui.press PlayButton\n"
                            << (look == "Plain" ? "0.6 water.toggle\n" : "");
    const fs::path shot = dir / ("deck-" + look + ".png");
    const std::string command = prefix + kWindowEnvironment + "'" FLOTSAM_EXE "' --offline --frames 150 --commands '" +
                                commands.string() + "' --screenshot '" + shot.string() + "' --data-dir '" +
                                (dir / "data").string() + "'";
    ProcessRun run = Shell(command, dir / "out.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    KeepScreenshot(shot, shot.filename().string());

    Picture p = LoadPicture(shot);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    // Lit or shaded, the brown deck is never sea blue; water seen through it would be.
    int samples = 0, deck = 0;
    for (int y = 470; y < 515; y += 2)
        for (int x = 235; x < 280; x += 2) {
            const unsigned char* c = p.At(x, y);
            ++samples;
            deck += !IsWater(c) && c[0] >= c[2];
        }
    EXPECT_GT(deck, samples * 8 / 10) << deck << " of " << samples << " deck samples are deck-coloured in the " << look << " look";
}

INSTANTIATE_TEST_SUITE_P(WaterLooks, DeckTest, ::testing::Values("Waves", "Plain"));

struct NoDisplayCase {
    const char* name;
    const char* env;
};

class NoDisplayTest : public SandboxWindowTest, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsWithStatus2)
{
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + GetParam().env + " '" FLOTSAM_EXE
                                "' --scene sandbox --frames 1 --data-dir '" + (dir / "data").string() + "'";
    ProcessRun run = Shell(command, dir / "out.txt");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("no display: use --headless"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"NoDriverNamed", "-u SDL_VIDEODRIVER"},
                                           NoDisplayCase{"DummyDriver", "SDL_VIDEODRIVER=dummy"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
