/*
 * Tests a single marker widget, built by hand from a rect, canvas group, label, icon and arrow and
 * wired without the sorting service. Show gives it a record and enables it, then time is run in
 * fixed steps while the widget eases towards a screen edge or fades out. The tests read the
 * results from the wired parts: position, arrow angle, alpha, sprite and text.
 */
#include "MarkerFixture.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Markers::Testing {
namespace {

class MarkerTest : public MarkerFixture {
protected:
    // Builds the parts before Wire hands them over. Label, icon and arrow are children of the
    // widget, so they move with it.
    MarkerTest()
    {
        Engine::GameObject* widget = Make("Marker");
        rect = widget->AddComponent<Engine::RectTransform>();
        group = widget->AddComponent<Engine::CanvasGroup>();
        marker = widget->AddComponent<Marker>();
        Engine::GameObject* label = Make("Distance");
        label->transform()->SetParent(widget->transform(), false);
        text = label->AddComponent<Engine::Text>();
        Engine::GameObject* iconObject = Make("Icon");
        iconObject->transform()->SetParent(widget->transform(), false);
        icon = iconObject->AddComponent<Engine::Image>();
        Engine::GameObject* arrowObject = Make("Arrow");
        arrowObject->transform()->SetParent(widget->transform(), false);
        arrow = arrowObject->AddComponent<Engine::RectTransform>();
        marker->Wire(text, icon, group, arrow, rect);
    }

    void Show(const Engine::Vector3& at)
    {
        marker->SetData(Record(Target(at), 1, 100.0f, "Chest"));
        marker->SetEnable(true);
    }
    // Uses the fixed time step as the frame length, so even spans as short as 0.02 seconds are run
    // in steps of that size.
    void Physics(float seconds) { RunSeconds(seconds, Engine::Time::fixedDeltaTime()); }
    float ArrowDegrees() const { return arrow->transform()->rotation().eulerAngles().z; }

    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Marker* marker = nullptr;
    Engine::Text* text = nullptr;
    Engine::Image* icon = nullptr;
    Engine::RectTransform* arrow = nullptr;
};

TEST_F(MarkerTest, OffScreenTargetsHoldTheWidgetAtTheMatchingEdge)
{
    // The edges work out at x = 378 on either side, y = 672 at the top and y = -864 at the bottom;
    // the lower edge lies further from the centre than the upper.
    constexpr float kRight = 0.35f * 1080.0f;
    constexpr float kTop = 0.35f * 1920.0f;
    constexpr float kBottom = -0.45f * 1920.0f;
    struct Case {
        const char* name;
        Engine::Vector3 target;
        Engine::Vector3 widget;
        float arrowDegrees;
    };
    // The expected angles take 57.2 degrees to a radian instead of 57.29578, so left is about
    // 179.70, above 89.85 and below 270.15. For the left case the tolerance of 0.2 is tight enough
    // to tell this from 180.
    const Case cases[] = {
        {"right", {kFar, 0, 0}, {kRight, 0, 0}, 0.0f},
        {"left", {-kFar, 0, 0}, {-kRight, 0, 0}, 180.0f * 57.2f / 57.29578f},
        {"above", {0, 0, kFar}, {0, kTop, 0}, 90.0f * 57.2f / 57.29578f},
        {"below", {0, 0, -kFar}, {0, kBottom, 0}, 360.0f - 90.0f * 57.2f / 57.29578f},
        // Above the camera and to the right: its projection comes out mirrored through the eye.
        {"behind, right", {kFar, kHeight * 3.0f, 0}, {kRight, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.target);
        // One widget serves all the cases and starts each from where the last left it, so it needs
        // time to ease across the screen.
        Physics(2.0f);
        EXPECT_TRUE(marker->Enable());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        const Engine::Vector3 at = rect->transform()->localPosition();
        EXPECT_NEAR(at.x, c.widget.x, 0.5f);
        EXPECT_NEAR(at.y, c.widget.y, 0.5f);
        EXPECT_NEAR(ArrowDegrees(), c.arrowDegrees, 0.2f);
        EXPECT_EQ(icon->sprite(), "Chest");
    }
}

TEST_F(MarkerTest, DistanceFigureIsTheScreenOffsetTimesTen)
{
    Show({kFar, 0, 0});
    Physics(1.0f);
    const Engine::Vector3 offset = MarkerData::ViewportOffset(*camera, {kFar, 0, 0});
    // Adding 0.5 before the cast rounds to the nearest whole number: 12.4 gives 12 and 12.6 gives
    // 13.
    const int metres = static_cast<int>(offset.magnitude() * 10.0f + 0.5f);
    EXPECT_GT(metres, 10);
    EXPECT_EQ(text->text(), std::to_string(metres) + "m");
}

TEST_F(MarkerTest, WidgetEasesTowardsTheEdgeRatherThanJumping)
{
    Show({kFar, 0, 0});
    Physics(0.02f);
    const float x = rect->transform()->localPosition().x;
    EXPECT_GT(x, 0.0f);
    // After 0.02 seconds the widget has left the centre but covered less than half the way, under
    // 189 of 378.
    EXPECT_LT(x, 0.35f * 1080.0f * 0.5f);
}

TEST_F(MarkerTest, OnScreenTargetFadesTheWidgetOutAndReleasesIt)
{
    Show({1.0f, 0, 1.0f});
    // Caught in mid-fade: alpha is strictly between 0 and 1 and the widget is still enabled. It is
    // released only later, once the longer run below has passed.
    Physics(0.3f);
    EXPECT_TRUE(marker->Enable());
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_GT(group->alpha(), 0.0f);
    Physics(1.5f);
    EXPECT_FALSE(marker->Enable());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
}

TEST_F(MarkerTest, TargetDirectlyBehindTheCameraNeverPassesForVisible)
{
    // At height 60 the target is above the camera, which sits at 20 and looks down. Its small
    // sideways offset would project close to the screen centre, so position alone would make it
    // look visible.
    Show({0.5f, kHeight * 3.0f, 0.0f});
    Physics(1.5f);
    EXPECT_TRUE(marker->Enable());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(MarkerTest, SettingTheSameRecordAgainKeepsTheWidgetWhereItIs)
{
    Show({kFar, 0, 0});
    Physics(0.04f);
    const Engine::Vector3 eased = rect->transform()->localPosition();
    marker->SetData(marker->Data());
    EXPECT_EQ(rect->transform()->localPosition(), eased);
    // A new record jumps to the last computed edge point.
    MarkerData other = marker->Data();
    other.Priority = 9;
    marker->SetData(other);
    EXPECT_NEAR(rect->transform()->localPosition().x, 0.35f * 1080.0f, 0.5f);
}

} // namespace
} // namespace Markers::Testing
