// The portrait layout kept whole and inside the safe area on every window shape.
#include "ui/CanvasHelper.h"

#include "support/EngineFixture.h"

#include "platform/camera/Screen.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Velk::UI {
namespace {

TEST(CanvasHelperTest, AnchorsAreTheSafeAreaAsSharesOfTheScreen)
{
    // Both rectangles are x, y, width, height: safe in pixels, anchors as shares of 1080 by 1920.
    // A safe area past the edges is cut to the screen, and one without width falls back to the
    // whole screen, since zero-width anchors would collapse the layout.
    struct Case {
        const char* what;
        Engine::Rect safe;
        Engine::Rect anchors;
    };
    const Case cases[] = {
        {"whole screen", {0, 0, 1080, 1920}, {0, 0, 1, 1}},
        {"notch and home bar", {0, 102, 1080, 1710}, {0, 102.0f / 1920, 1, 1710.0f / 1920}},
        {"side cut-outs", {60, 0, 960, 1920}, {60.0f / 1080, 0, 960.0f / 1080, 1}},
        {"reported past the edge", {-40, -40, 1200, 2100}, {0, 0, 1, 1}},
        {"nothing left", {0, 0, 0, 1920}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::Rect a = CanvasHelper::SafeAnchors(c.safe, 1080, 1920);
        EXPECT_NEAR(a.x, c.anchors.x, 1e-5f);
        EXPECT_NEAR(a.y, c.anchors.y, 1e-5f);
        EXPECT_NEAR(a.width, c.anchors.width, 1e-5f);
        EXPECT_NEAR(a.height, c.anchors.height, 1e-5f);
    }
}

class SafeAreaFitTest : public Engine::Testing::EngineFixture {};

TEST_F(SafeAreaFitTest, AScreenFollowsTheSafeAreaAndTheReferenceLayoutAlwaysFits)
{
    Engine::Screen::SetSize(1080, 2400);
    // Leaves 120 pixels free at each end of the 2400, so following the full screen by mistake
    // would show.
    Engine::Application::SetSafeArea({0, 120, 1080, 2160});
    Engine::GameObject* root = Make("Canvas");
    root->AddComponent<Engine::RectTransform>();
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetExpand(true);
    Engine::GameObject* screen = Make("Screen");
    screen->transform()->SetParent(root->transform(), false);
    auto* rect = screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<CanvasHelper>();
    Step();
    // The test sets no anchors on this rectangle itself; the match comes from CanvasHelper within
    // a single frame.
    EXPECT_EQ(rect->ScreenRect(), Engine::Rect(0, 120, 1080, 2160));

    // A window dragged to landscape: the reference portrait rectangle still fits whole.
    for (const auto& size : {Engine::Vector2{1920, 1080}, Engine::Vector2{540, 960}, Engine::Vector2{1440, 2560}, Engine::Vector2{800, 600}}) {
        Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The safe area is in pixels, so it has to change together with the window size.
        Engine::Application::SetSafeArea({0, 0, size.x, size.y});
        Step();
        const Engine::Vector2 units = canvas->size();
        // Canvas units must cover the reference size in both directions; the 0.01 takes up float
        // rounding.
        EXPECT_GE(units.x + 0.01f, Engine::Canvas::kReferenceWidth) << size;
        EXPECT_GE(units.y + 0.01f, Engine::Canvas::kReferenceHeight) << size;
        // At least one side must match the reference, which rules out a canvas that fits merely by
        // scaling everything far too small.
        EXPECT_TRUE(units.x <= Engine::Canvas::kReferenceWidth + 0.01f || units.y <= Engine::Canvas::kReferenceHeight + 0.01f)
            << "the layout was shrunk more than it needed: " << units;
        EXPECT_EQ(rect->ScreenRect(), Engine::Rect(0, 0, size.x, size.y)) << size;
    }
}

} // namespace
} // namespace Velk::UI
