/*
 * Checks a Slider's value rules and the ways a value reaches it: from code, from the pointer and
 * from an authored template. MakeSlider puts the component on a 500 unit wide track and logs each
 * onValueChanged call in reported, which lets tests tell a silent change from an announced one.
 * Pointer tests turn an x position on that track into a value, and the fill and handle tests go
 * the other way, from value to anchors.
 */
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <limits>

namespace Engine::Testing {
namespace {

class SliderTest : public UiFixture {
protected:
    Slider* MakeSlider()
    {
        Canvas* canvas = MakeCanvas();
        // 500 units wide from x = 290 to 790 on the default screen.
        Image* track = MakeWidget<Image>(*canvas, "Progress", Centred({500, 40}));
        auto* slider = track->gameObject()->AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { reported.push_back(v); });
        return slider;
    }

    std::vector<float> reported;
};

struct ClampCase {
    float min;
    float max;
    bool whole;
    float set;
    float expected;
};

TEST_F(SliderTest, ValuesAreClampedAndRounded)
{
    // 11.7 would round to 12, past the limit, yet must end at 10. In the backward range from 5 to
    // 1 the limits act as if swapped, so 7 gives 5 and 0 gives 1.
    const ClampCase cases[] = {
        {0, 1, false, 0.6f, 0.6f},
        {0, 1, false, 1.5f, 1.0f},
        {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 3.4f, 3.0f},
        {0, 10, true, 3.6f, 4.0f},
        {0, 10, true, 2.5f, 2.0f},  // halves to even
        {0, 10, true, 11.7f, 10.0f},
        {-5, 5, false, -7.0f, -5.0f},
        {5, 1, false, 7.0f, 5.0f},  // a range authored backwards still bounds the value
        {5, 1, false, 0.0f, 1.0f},
    };
    // One slider serves each row in turn, so every setting is written again. While the limits are
    // being replaced the range can mix old and new ones; the value is checked after the final
    // SetValue.
    Slider* s = MakeSlider();
    for (const ClampCase& c : cases) {
        SCOPED_TRACE("[" + std::to_string(c.min) + ", " + std::to_string(c.max) + "] " + (c.whole ? "whole " : "") +
                     "set " + std::to_string(c.set));
        s->SetValueWithoutNotify(c.min);
        s->SetMinValue(c.min);
        s->SetMaxValue(c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
    }
}

TEST_F(SliderTest, ReportsOnlyRealChanges)
{
    Slider* s = MakeSlider();
    s->SetValue(0.4f);
    s->SetValue(0.4f);
    s->SetValue(7.0f);
    s->SetValue(3.0f);  // clamps to 1 again: no change
    s->SetValueWithoutNotify(0.2f);
    s->SetMaxValue(0.1f);  // narrowing the range moves the value
    // The first 0.4 is reported and its repeat is not; 7 clamps to 1 and is reported, 3 clamps to
    // the same 1; 0.2 is set silently, and the new maximum forces a reported 0.1.
    EXPECT_EQ(reported, (std::vector<float>{0.4f, 1.0f, 0.1f}));

    // The capture has to exist before the NaN is set. The old value stays, and the warning must
    // name the slider's object.
    LogCapture log;
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value(), 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Progress"));
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer)
{
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    // 125 of 500 units is a quarter of the range 0 to 10, so 2.5 before rounding.
    EventSystem::PointerDown({290 + 125, 960});
    EXPECT_FLOAT_EQ(s->value(), 2.0f) << "a quarter of the way: 2.5 rounds to even";
    EventSystem::PointerMove({290 + 400, 960});
    EXPECT_FLOAT_EQ(s->value(), 8.0f);
    // This point is far above or below the track as well as past its end; a drag in progress still
    // counts.
    EventSystem::PointerMove({2000, 200});
    EXPECT_FLOAT_EQ(s->value(), 10.0f) << "dragging past the end holds at the maximum";
    EventSystem::PointerUp({2000, 200});
    EventSystem::PointerMove({290, 960});
    EXPECT_FLOAT_EQ(s->value(), 10.0f) << "moving after the release changes nothing";
    EXPECT_EQ(reported, (std::vector<float>{2.0f, 8.0f, 10.0f}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue)
{
    Slider* s = MakeSlider();
    RectTransform* fill = MakeRect(*s, "Fill", Stretched());
    // Both horizontal anchors are equal, so the handle keeps its width of 20 while the slider
    // shifts them together.
    RectTransform* handle = MakeRect(*s, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {0, 0}});
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    s->SetValue(0.6f);
    EXPECT_EQ(fill->anchorMax(), Vector2(0.6f, 1.0f));
    // The track starts at 290, so 0.6 of its 500 units makes a fill 300 wide, and the handle's
    // centre is at 290 + 300 = 590.
    EXPECT_EQ(fill->ScreenRect(), Rect(290, 940, 300, 40));
    EXPECT_TRUE(Near(handle->ScreenRect().center(), Vector2(590, 960)));
}

TEST_F(SliderTest, AuthoredValueIsBroughtIntoRangeSilently)
{
    GameObject* root = BuildUi(R"({
        "name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Progress",
                      "components": [{"type": "RectTransform", "sizeDelta": [500, 40]},
                                     {"type": "Slider", "maxValue": 5, "wholeNumbers": true, "value": 7.2, "fillRect": "Progress/Fill"}],
                      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                   "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]})");
    auto* slider = root->transform()->Find("Progress")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    // 7.2 lies above the authored maximum of 5, so loading must clamp it. Setting 2 afterwards
    // puts the fill's anchor at 2 / 5 = 0.4, which also shows that the authored fillRect path was
    // resolved.
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    slider->SetValue(2);
    EXPECT_EQ(slider->fillRect()->anchorMax(), Vector2(0.4f, 1.0f));
}

} // namespace
} // namespace Engine::Testing
