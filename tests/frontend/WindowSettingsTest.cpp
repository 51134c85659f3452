#include "platform/sdl/FramePacer.h"
#include "platform/sdl/WindowSettings.h"
#include "platform/services/MemorySettingsStore.h"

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

    store.SetInt(WindowSettings::kWidthKey, 5);
    store.SetInt(WindowSettings::kHeightKey, 999999);
    back = WindowSettings::Load(&store);
    EXPECT_EQ(back.width, WindowSettings::kDefaultWidth);
    EXPECT_EQ(back.height, WindowSettings::kDefaultHeight);
    EXPECT_EQ(WindowSettings::Load(nullptr).height, WindowSettings::kDefaultHeight);
}

TEST(FramePacerTest, WaitsOutTheBudgetWithoutDrifting)
{
    using namespace std::chrono;
    FramePacer pacer;
    pacer.SetTarget(50);  // 20 ms frames
    const auto t0 = FramePacer::Clock::time_point{} + seconds(100);
    EXPECT_EQ(pacer.Wait(t0), FramePacer::Clock::duration::zero());
    // 5 ms into the next frame: 15 ms left.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + milliseconds(5))).count(), 15);
    // Woke 2 ms late at 22 ms: the next deadline stays at 40 ms, not 42.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + milliseconds(22))).count(), 18);
    // A long stall restarts the schedule instead of rushing frames to catch up.
    EXPECT_EQ(pacer.Wait(t0 + seconds(5)), FramePacer::Clock::duration::zero());
    EXPECT_EQ(duration_cast<milliseconds>(pacer.Wait(t0 + seconds(5) + milliseconds(1))).count(), 19);
    pacer.SetTarget(0);
    EXPECT_EQ(pacer.Wait(t0 + seconds(6)), FramePacer::Clock::duration::zero()) << "uncapped";
}

} // namespace
} // namespace Engine
