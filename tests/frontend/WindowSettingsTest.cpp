/*
 * Checks how window preferences survive storage and how frames are paced. The settings tests save
 * to a store, load back from it, and plant single bad values to see the defaults return. The
 * preferences file test does much the same with a real file that is closed, reopened and edited by
 * hand. The pacer test passes made-up time points to one pacer, whose schedule carries over from
 * call to call.
 */
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/RenderScale.h"
#include "platform/sdl/WindowSettings.h"
#include "platform/sdl/PreferencesFile.h"
#include "platform/services/MemorySettingsStore.h"

#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(WindowSettingsTest, RoundTripsAndRefusesNonsenseSizes)
{
    MemorySettingsStore store;
    EXPECT_EQ(WindowSettings::Load(&store).width, WindowSettings::kDefaultWidth);
    WindowSettings{720, 1280, true}.Save(&store);
    WindowSettings back = WindowSettings::Load(&store);
    EXPECT_EQ(back.width, 720);
    EXPECT_EQ(back.height, 1280);
    EXPECT_TRUE(back.fullscreen);

    // Both sizes are spoiled at once, one far too small and one far too large, and each must fall
    // back to its own default.
    store.SetInt(WindowSettings::kWidthKey, 5);
    store.SetInt(WindowSettings::kHeightKey, 999999);
    back = WindowSettings::Load(&store);
    EXPECT_EQ(back.width, WindowSettings::kDefaultWidth);
    EXPECT_EQ(back.height, WindowSettings::kDefaultHeight);
    // A null store is allowed and reads as the defaults.
    EXPECT_EQ(WindowSettings::Load(nullptr).height, WindowSettings::kDefaultHeight);
}

TEST(WindowSettingsTest, PlaceAndDrawingPreferencesRoundTripAndFallBackWhenOutOfRange)
{
    MemorySettingsStore store;
    WindowSettings fresh = WindowSettings::Load(&store);
    EXPECT_FALSE(fresh.hasPosition) << "no stored place: centred";
    EXPECT_TRUE(fresh.vsync);
    EXPECT_EQ(fresh.frameCap, WindowSettings::kFollowGameRate);
    EXPECT_EQ(fresh.textScalePercent, 100);
    EXPECT_EQ(fresh.renderScalePercent, RenderScale::kAuto);

    WindowSettings s;
    s.hasPosition = true;
    s.x = -300;  // a screen left of the primary one
    s.y = 40;
    s.display = 1;
    s.vsync = false;
    s.frameCap = 144;
    s.textScalePercent = 150;
    s.renderScalePercent = 60;
    s.Save(&store);
    WindowSettings back = WindowSettings::Load(&store);
    EXPECT_TRUE(back.hasPosition);
    EXPECT_EQ(back.x, -300);
    EXPECT_EQ(back.y, 40);
    EXPECT_EQ(back.display, 1);
    EXPECT_FALSE(back.vsync);
    EXPECT_EQ(back.frameCap, 144);
    // The stored percent becomes a factor: 150 gives 1.5.
    EXPECT_FLOAT_EQ(back.textScale(), 1.5f);
    EXPECT_EQ(back.renderScalePercent, 60);

    struct Case {
        const char* key;
        int value;
    };
    // Each stored value outside what the window accepts reads back as the default.
    for (const Case& c : {Case{WindowSettings::kFrameCapKey, 5}, Case{WindowSettings::kFrameCapKey, -7},
             Case{WindowSettings::kFrameCapKey, 5000}, Case{WindowSettings::kTextScaleKey, 10},
             Case{WindowSettings::kTextScaleKey, 1000}, Case{WindowSettings::kVsyncKey, 7}, Case{WindowSettings::kDisplayKey, -1},
             Case{WindowSettings::kRenderScaleKey, 10}, Case{WindowSettings::kRenderScaleKey, 101}, Case{WindowSettings::kRenderScaleKey, -1}}) {
        // A fresh store for each case holds nothing but the one bad key, so no earlier case can
        // affect the result.
        MemorySettingsStore bad;
        bad.SetInt(c.key, c.value);
        const WindowSettings read = WindowSettings::Load(&bad);
        const WindowSettings defaults;
        EXPECT_EQ(read.frameCap, defaults.frameCap) << c.key << " = " << c.value;
        EXPECT_EQ(read.textScalePercent, defaults.textScalePercent) << c.key << " = " << c.value;
        EXPECT_EQ(read.vsync, defaults.vsync) << c.key << " = " << c.value;
        EXPECT_EQ(read.display, defaults.display) << c.key << " = " << c.value;
        EXPECT_EQ(read.renderScalePercent, defaults.renderScalePercent) << c.key << " = " << c.value;
    }
    // Uncapped and following the game are both kept as they are.
    for (int cap : {WindowSettings::kUncapped, WindowSettings::kFollowGameRate}) {
        // These two special caps must get through the same check that turns 5, -7 and 5000 away.
        MemorySettingsStore caps;
        caps.SetInt(WindowSettings::kFrameCapKey, cap);
        EXPECT_EQ(WindowSettings::Load(&caps).frameCap, cap);
    }
    // Half a place is no place.
    MemorySettingsStore half;
    // Only x is stored. Without y, a loaded place would mix a saved coordinate with a default one.
    half.SetInt(WindowSettings::kXKey, 10);
    EXPECT_FALSE(WindowSettings::Load(&half).hasPosition);
}

TEST(PreferencesFileTest, KeepsValuesAcrossReopeningAndSkipsLinesItCannotRead)
{
    Testing::TempDirectory dir;
    const auto path = dir / "config/preferences.ini";
    {
        // The inner scope ends this object before the next one opens the path, so the second can
        // only know the values from disk.
        PreferencesFile prefs(path);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(prefs.SetInt("a", -12));
        EXPECT_TRUE(prefs.SetString("name", "two words"));
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "written on the first change, folders made";
    {
        PreferencesFile prefs(path);
        EXPECT_EQ(prefs.GetInt("a"), -12);
        EXPECT_EQ(prefs.GetString("name"), "two words");
        EXPECT_EQ(prefs.GetInt("name"), 0) << "a string is no number";
        // A value must not be able to smuggle in another key on a line of its own.
        EXPECT_FALSE(prefs.SetString("name", "x\nflotsam.window.width = 1"));
        // The file separates key from value with '=', so a key that holds one could not be read
        // back as written.
        EXPECT_FALSE(prefs.SetString("bad=key", "1"));
    }
    // What a player's hand-edit may leave: blanks, comments, a line without '=', a key without value.
    Testing::WriteFile(path, "# mine\n\n  flotsam.window.width =  720 \nnonsense\n= 5\nempty =\n");
    // A new object is needed to read the edited text. Spaces around the key and the value are
    // dropped, so the padded width line still gives 720.
    PreferencesFile edited(path);
    EXPECT_EQ(edited.GetInt("flotsam.window.width"), 720);
    EXPECT_TRUE(edited.HasKey("empty"));
    EXPECT_FALSE(edited.HasKey("nonsense"));
    // The line "= 5" has no key and must not be kept under an empty one.
    EXPECT_FALSE(edited.HasKey(""));
    // WindowSettings reads from the file as it does from the memory store, so the key in the
    // edited text has to be the one it looks up.
    EXPECT_EQ(WindowSettings::Load(&edited).width, 720);
    EXPECT_TRUE(edited.DeleteAll());
    // Opened again from disk, to show that the deletion reached the file and not just the object
    // in memory.
    EXPECT_FALSE(PreferencesFile(path).HasKey("flotsam.window.width"));
}

TEST(FramePacerTest, WaitsOutTheBudgetWithoutDrifting)
{
    using namespace std::chrono;
    // One pacer serves the whole test: each expected wait follows from the deadline the call
    // before it left behind.
    FramePacer pacer;
    pacer.SetTarget(50);  // 20 ms frames
    const auto t0 = FramePacer::Clock::time_point{} + seconds(100);
    // The first call has no deadline to wait for. It returns zero and sets the next one at t0 + 20
    // ms.
    EXPECT_EQ(pacer.Wait(t0), FramePacer::Clock::duration::zero());
    // 5 ms into the next frame: 15 ms left.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + milliseconds(5))).count(), 15);
    // Woke 2 ms late at 22 ms: the next deadline stays at 40 ms, not 42.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + milliseconds(22))).count(), 18);
    // A long stall restarts the schedule instead of rushing frames to catch up.
    EXPECT_EQ(pacer.Wait(t0 + seconds(5)), FramePacer::Clock::duration::zero());
    // The stalled call became the new start, so the deadline is 5 s + 20 ms and 1 ms later 19 ms
    // are left.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + seconds(5) + milliseconds(1))).count(), 19);
    pacer.SetTarget(0);
    EXPECT_EQ(pacer.Wait(t0 + seconds(6)), FramePacer::Clock::duration::zero()) << "uncapped";
}

} // namespace
} // namespace Engine
