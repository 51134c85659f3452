/*
 * Sends pointer presses through EventSystem and checks which widget receives them. Each test lays
 * out counted buttons on one or more canvases, presses at a point and compares the counters. The
 * cases cover overlap, sorting, groups and disabled parts, and what becomes of a press whose
 * widget is hidden or whose listener throws.
 */
#include "UiFixture.h"

#include "platform/core/GameException.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Engine::Testing {
namespace {

// A button with an image, counting its clicks.
struct CountedButton {
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};

class EventSystemTest : public UiFixture {
protected:
    CountedButton& AddButton(Component& parent, const std::string& name, const Layout& layout)
    {
        // The listener below keeps a reference to this object, and tests keep the returned one.
        // Holding each object by pointer leaves it in place when the vector grows.
        auto& b = buttons_.emplace_back(std::make_unique<CountedButton>());
        b->image = MakeWidget<Image>(parent, name, layout);
        b->button = b->image->gameObject()->AddComponent<Button>();
        b->button->onClick.AddListener([&counted = *b] { ++counted.clicks; });
        return *b;
    }

    std::vector<std::unique_ptr<CountedButton>> buttons_;
    // The middle of a 1080 x 1920 screen, where a Centred layout without an offset lies.
    const Vector2 centre_{540, 960};
};

TEST_F(EventSystemTest, ClickIsADownAndAnUpOnTheSameWidget)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& left = AddButton(*canvas, "Left", Centred({200, 200}, {-300, 0}));
    CountedButton& right = AddButton(*canvas, "Right", Centred({200, 200}, {300, 0}));

    Click(CentreOf(*left.button));
    EXPECT_EQ(left.clicks, 1);
    EXPECT_EQ(right.clicks, 0);

    // Down and up are sent apart here so that the pointer can move to the other button between
    // them.
    EventSystem::PointerDown(CentreOf(*left.button));
    EXPECT_TRUE(left.button->IsPressed());
    EventSystem::PointerMove(CentreOf(*right.button));
    EventSystem::PointerUp(CentreOf(*right.button));
    EXPECT_FALSE(left.button->IsPressed());
    EXPECT_EQ(left.clicks, 1) << "released over another widget";
    EXPECT_EQ(right.clicks, 0) << "never pressed";

    // This press lands on empty screen and leaves nothing pressed, so the up that follows has no
    // down to pair with.
    Click({5, 5});
    EventSystem::PointerUp(CentreOf(*right.button));
    EXPECT_EQ(left.clicks + right.clicks, 1) << "an up without its down clicks nothing";
}

TEST_F(EventSystemTest, TopMostWidgetTakesThePress)
{
    Canvas* back = MakeCanvas("Back", 0);
    CountedButton& under = AddButton(*back, "Under", Centred({300, 300}));
    CountedButton& over = AddButton(*back, "Over", Centred({100, 100}));
    Click(centre_);
    EXPECT_EQ(over.clicks, 1) << "the later sibling draws on top";
    EXPECT_EQ(under.clicks, 0);
    // 120 to the side is beyond the 50 that Over reaches from the centre but within the 150 of
    // Under.
    Click(centre_ + Vector2(120, 0));
    EXPECT_EQ(under.clicks, 1) << "outside the top one the lower one is reached";

    // A canvas sorted higher covers both.
    Canvas* front = MakeCanvas("Front", 0);
    CountedButton& popup = AddButton(*front, "Popup", Centred({100, 100}));
    // Front at 3 lies above Back at 1. Setting Front to 0 further down puts it below again,
    // although it was made later.
    front->SetSortingOrder(3);
    back->SetSortingOrder(1);
    Click(centre_);
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(over.clicks, 1);

    front->SetSortingOrder(0);
    Click(centre_);
    EXPECT_EQ(over.clicks, 2) << "order follows the sorting order, not creation";
}

TEST_F(EventSystemTest, LabelPassesPressesToItsButton)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& b = AddButton(*canvas, "Play", Centred({300, 120}));
    Text* label = MakeWidget<Text>(*b.button, "Label", Stretched());
    label->SetText("PLAY");
    // The ray stops at the label, which has no click of its own; the press then goes up to the
    // button that is its parent.
    EXPECT_EQ(EventSystem::Raycast(centre_), label);
    Click(centre_);
    EXPECT_EQ(b.clicks, 1);
}

// One way to switch a group off, applied after the group has been tried with its default settings.
struct PassThroughCase {
    const char* name;
    std::function<void(CanvasGroup&)> setUp;
};

TEST_F(EventSystemTest, GroupsThatAreHiddenOrOffLetPressesThrough)
{
    const PassThroughCase cases[] = {
        {"transparent", [](CanvasGroup& g) { g.SetAlpha(0.0f); }},
        {"not blocking raycasts", [](CanvasGroup& g) { g.SetBlocksRaycasts(false); }},
        {"not interactable", [](CanvasGroup& g) { g.SetInteractable(false); }},
    };
    for (const PassThroughCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas();
        // Under and OnPanel share the same place and size, so the click shows directly whether the
        // panel let it through.
        CountedButton& under = AddButton(*canvas, "Under", Centred({300, 300}));
        RectTransform* panel = MakeRect(*canvas, "Panel", Stretched());
        CountedButton& onPanel = AddButton(*panel, "OnPanel", Centred({300, 300}));
        auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

        Click(centre_);
        EXPECT_EQ(onPanel.clicks, 1) << "a plain group changes nothing";
        c.setUp(*group);
        // OnPanel stays at its one earlier click and Under gets its first, so the press went
        // through the group.
        Click(centre_);
        EXPECT_EQ(onPanel.clicks, 1);
        EXPECT_EQ(under.clicks, 1);
        // The canvas is removed and a step run before the next case, so that its buttons do not
        // lie among the new ones.
        Object::Destroy(canvas->gameObject());
        Step();
    }
}

// Unlike a group that is not interactable, a single button in that state still takes the press and
// does nothing with it, so the widget below stays out of reach.
TEST_F(EventSystemTest, NonInteractableButtonCoversWhatIsUnderIt)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& under = AddButton(*canvas, "Under", Centred({300, 300}));
    CountedButton& greyed = AddButton(*canvas, "Greyed", Centred({300, 300}));
    greyed.button->SetInteractable(false);

    EXPECT_TRUE(EventSystem::IsPointerOverUI(centre_));
    Click(centre_);
    EXPECT_EQ(greyed.clicks, 0);
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(EventSystem::pressed(), nullptr);

    // The same button now gets the click, which shows that it was the one on top before.
    greyed.button->SetInteractable(true);
    Click(centre_);
    EXPECT_EQ(greyed.clicks, 1);
}

TEST_F(EventSystemTest, OnlyActiveRaycastTargetsAreHit)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& b = AddButton(*canvas, "Button", Centred({200, 200}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(centre_));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10})) << "empty screen belongs to the game";

    // Each switch is turned off alone and back on before the next, so a miss has one cause. The
    // click at the end shows that the button works again.
    b.image->SetRaycastTarget(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre_));
    b.image->SetRaycastTarget(true);
    b.image->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre_));
    b.image->SetEnabled(true);
    b.button->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre_));
    b.button->gameObject()->SetActive(true);
    canvas->SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(centre_));
    canvas->SetEnabled(true);
    Click(centre_);
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(EventSystemTest, WidgetHiddenDuringAPressIsNotClicked)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& b = AddButton(*canvas, "Button", Centred({200, 200}));
    EventSystem::PointerDown(centre_);
    b.button->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::pressed(), nullptr);
    // The button is shown again before the up, so the click is missing because hiding it dropped
    // the press, not because it is hidden at release.
    b.button->gameObject()->SetActive(true);
    EventSystem::PointerUp(centre_);
    EXPECT_EQ(b.clicks, 0);
}

TEST_F(EventSystemTest, FailingListenerIsLoggedAndLaterClicksStillWork)
{
    Canvas* canvas = MakeCanvas();
    CountedButton& b = AddButton(*canvas, "Broken", Centred({200, 200}));
    // Added after the counting listener, so the count goes up before the exception is thrown; two
    // clicks therefore give 2.
    b.button->onClick.AddListener([] { throw Velk::GameException("No such system in ship"); });
    LogCapture log;
    Click(centre_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No such system in ship"));
    // The log has to name the button as well as the message, so that the failing listener can be
    // found.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
    // The press is cleared even though the listener threw; the second click depends on that.
    EXPECT_EQ(EventSystem::pressed(), nullptr);
    Click(centre_);
    EXPECT_EQ(b.clicks, 2);
}

} // namespace
} // namespace Engine::Testing
