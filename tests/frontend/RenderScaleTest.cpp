#include "platform/sdl/RenderScale.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RenderScaleTest, TheSceneSizeFollowsThePreferenceAndTheAutomaticChoiceKeepsTheDesignedWindowWhole)
{
    struct Case {
        int preference;
        int width, height;
        int sceneWidth, sceneHeight;
    };
    const Case cases[] = {
        // Automatic: the designed portrait window and smaller ones are drawn as they are...
        {RenderScale::kAuto, 540, 960, 540, 960},
        {RenderScale::kAuto, 400, 700, 400, 700},
        // ...larger ones draw the same number of pixels, in the window's own shape.
        {RenderScale::kAuto, 1080, 1920, 540, 960},
        {RenderScale::kAuto, 720, 1280, 540, 960},
        {RenderScale::kAuto, 1920, 1080, 960, 540},
        // A chosen percent of the side, whatever the window.
        {100, 1080, 1920, 1080, 1920},
        {50, 1080, 1920, 540, 960},
        {75, 540, 960, 405, 720},
        // Out of range: held to the nearest allowed.
        {10, 1000, 1000, 250, 250},
        {300, 800, 600, 800, 600},
    };
    for (const Case& c : cases) {
        const RenderScale::Size size = RenderScale::For(c.preference, c.width, c.height);
        EXPECT_EQ(size.width, c.sceneWidth) << c.preference << " at " << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.sceneHeight) << c.preference << " at " << c.width << "x" << c.height;
        EXPECT_EQ(size.scaled(), c.sceneWidth != c.width) << c.preference << " at " << c.width << "x" << c.height;
        EXPECT_LE(static_cast<long long>(size.width) * size.height, static_cast<long long>(c.width) * c.height);
    }
}

TEST(RenderScaleTest, ADegenerateWindowStillGetsAOnePixelScene)
{
    const RenderScale::Size size = RenderScale::For(25, 1, 0);
    EXPECT_EQ(size.width, 1);
    EXPECT_EQ(size.height, 1);
    EXPECT_FALSE(size.scaled());
}

} // namespace
} // namespace Engine
