/*
 * Checks how a Canvas fits itself to the screen and in what order root canvases are listed. The
 * scale test resizes the screen under one canvas and checks the factor, the covered area and the
 * point conversions both ways.
 */
#include "UiFixture.h"

#include <cmath>

namespace Engine::Testing {
namespace {

class CanvasTest : public UiFixture {};

struct ScaleCase {
    int width;
    int height;
    float match;
    float expected;
};

TEST_F(CanvasTest, ScaleBlendsWidthAndHeightRatiosInLogSpace)
{
    // The expected factors follow from a 1080 x 1920 reference: (width / 1080)^(1 - match) *
    // (height / 1920)^match. For 1080 x 2400 the ratios are 1 and 1.25, so match 0 gives 1, match
    // 1 gives 1.25 and 0.5 gives about 1.118.
    const ScaleCase cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {2160, 3840, 0.5f, 2.0f},
        // Twice as wide, same height: the geometric mean of 2 and 1.
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
        {1080, 2400, 0.5f, std::sqrt(2400.0f / 1920.0f)},
        {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 2400.0f / 1920.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " match " + std::to_string(c.match));
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
        // The canvas always covers the screen exactly.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), static_cast<float>(c.height), 1e-2f);
        // Canvas coordinates start at the centre of the screen, not at a corner.
        EXPECT_TRUE(Near(canvas->CanvasToScreen({0, 0}), Vector2(c.width * 0.5f, c.height * 0.5f)));
        EXPECT_TRUE(Near(canvas->ScreenToCanvas(canvas->CanvasToScreen({123, -45})), Vector2(123, -45)));
    }
}

TEST_F(CanvasTest, ActiveRootCanvasesAreInDrawOrder)
{
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* backA = MakeCanvas("BackA", 0);
    Canvas* backB = MakeCanvas("BackB", 0);
    Canvas* hidden = MakeCanvas("Hidden", 9);
    hidden->gameObject()->SetActive(false);
    // A canvas inside another one is drawn as part of its root.
    Canvas* nested = MakeCanvas("Nested", 7);
    nested->transform()->SetParent(front->transform());

    // Lower sorting orders come first, and BackA precedes BackB at the same order because it was
    // made first.
    EXPECT_EQ(Canvas::ActiveRootCanvases(), (std::vector<Canvas*>{backA, backB, front}));
    backA->SetEnabled(false);
    EXPECT_EQ(Canvas::ActiveRootCanvases(), (std::vector<Canvas*>{backB, front}));
}

} // namespace
} // namespace Engine::Testing
