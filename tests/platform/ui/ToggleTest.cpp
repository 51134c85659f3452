/*
 * Checks how a Toggle changes state, reports it, drives its check mark and obeys a ToggleGroup.
 * MakeToggle places toggles on one shared canvas and logs each onValueChanged call as text such as
 * "A off", so both the number and the order of reports can be compared. State is changed from
 * code, by clicks at a toggle's screen centre, and through a template.
 */
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine::Testing {
namespace {

class ToggleTest : public UiFixture {
protected:
    Toggle* MakeToggle(const std::string& name, Vector2 at = {0, 0})
    {
        // The canvas is made on the first call and then reused, so toggles of one test share it
        // and the group test can attach its ToggleGroup there.
        if (canvas_ == nullptr) canvas_ = MakeCanvas();
        Image* box = MakeWidget<Image>(*canvas_, name, Centred({100, 100}, at));
        auto* toggle = box->gameObject()->AddComponent<Toggle>();
        toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    Canvas* canvas_ = nullptr;
    std::vector<std::string> changes;
};

struct SetCase {
    bool initial;
    bool set;
    bool notify;
    std::vector<std::string> expected;
};

TEST_F(ToggleTest, ValueChangedFollowsEveryRealChangeFromCode)
{
    const SetCase cases[] = {
        {true, false, true, {"T off"}},
        {false, true, true, {"T on"}},
        {true, true, true, {}},
        {false, false, true, {}},
        {true, false, false, {}},
        {false, true, false, {}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::string(c.initial ? "on" : "off") + " set " + (c.set ? "on" : "off") + (c.notify ? "" : " silently"));
        Toggle* t = MakeToggle("T");
        // Toggles start on, so the initial state is set explicitly. Changes are cleared afterwards
        // so that the list holds just what the call under test reports.
        t->SetIsOnWithoutNotify(c.initial);
        changes.clear();
        if (c.notify) {
            t->SetIsOn(c.set);
        } else {
            t->SetIsOnWithoutNotify(c.set);
        }
        EXPECT_EQ(t->isOn(), c.set);
        EXPECT_EQ(changes, c.expected);
    }
}

TEST_F(ToggleTest, ClickFlipsAndReportsAndTheCheckMarkFollows)
{
    Toggle* t = MakeToggle("Sound");
    Image* check = MakeWidget<Image>(*t, "Check", Stretched());
    // The mark covers the whole box; as a raycast target it would be in the way of presses meant
    // for the toggle.
    check->SetRaycastTarget(false);
    t->SetGraphic(check);
    EXPECT_TRUE(t->isOn()) << "toggles start on";
    EXPECT_TRUE(check->enabled());

    Click(CentreOf(*t));
    Click(CentreOf(*t));
    Click(CentreOf(*t));
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound off", "Sound on", "Sound off"}));
    // Three clicks from on end at off, and the graphic's enabled flag must match.
    EXPECT_FALSE(check->enabled());

    t->SetInteractable(false);
    Click(CentreOf(*t));
    EXPECT_FALSE(t->isOn()) << "a disabled toggle ignores clicks";
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ToggleTest, GroupKeepsOneOn)
{
    // The boxes are 100 wide with centres 400 apart, so a click on one cannot touch the other.
    Toggle* a = MakeToggle("A", {-200, 0});
    Toggle* b = MakeToggle("B", {200, 0});
    // Both toggles start on; B goes off before joining, so the group begins with A as its single
    // choice.
    b->SetIsOnWithoutNotify(false);
    auto* group = canvas_->gameObject()->AddComponent<ToggleGroup>();
    a->SetGroup(group);
    b->SetGroup(group);
    changes.clear();

    Click(CentreOf(*b));
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"})) << "the other goes off first";
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));

    Click(CentreOf(*b));
    EXPECT_TRUE(b->isOn()) << "the last one on cannot be switched off";
    group->SetAllowSwitchOff(true);
    // The same click that was refused above now works, since the group allows having nothing on.
    Click(CentreOf(*b));
    EXPECT_FALSE(group->AnyTogglesOn());

    // The one-choice rule holds for changes from code too: turning B on must turn A off, even
    // while switching off is allowed.
    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, AuthoredGroupAndCheckMarksAreWired)
{
    // Group and graphic are given as paths below the root, such as "A/Check", which keeps the two
    // Check objects apart.
    GameObject* root = BuildUi(R"({
        "name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [
            {"name": "Choice", "components": [{"type": "ToggleGroup"}]},
            {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [-200, 0]},
                                         {"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "Choice", "graphic": "A/Check"}],
             "children": [{"name": "Check", "components": [{"type": "Image", "raycastTarget": false}]}]},
            {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [200, 0]},
                                         {"type": "Image"}, {"type": "Toggle", "isOn": false, "group": "Choice", "graphic": "B/Check"}],
             "children": [{"name": "Check", "components": [{"type": "Image", "raycastTarget": false}]}]}]})");
    auto* group = root->transform()->Find("Choice")->GetComponent<ToggleGroup>();
    auto* a = root->transform()->Find("A")->GetComponent<Toggle>();
    auto* b = root->transform()->Find("B")->GetComponent<Toggle>();
    ASSERT_TRUE(group && a && b);
    // The authored isOn values alone must give the group its active toggle, before any click.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
    EXPECT_FALSE(b->graphic()->enabled()) << "the check mark of a toggle authored off is hidden";

    Click(CentreOf(*b));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn()) << "the authored group keeps one choice";
    // The group turns A off without a click on it, and its check mark must follow just the same.
    EXPECT_FALSE(a->graphic()->enabled());
}

} // namespace
} // namespace Engine::Testing
