// Menus worked from the keyboard: shortcuts that respect the panels over them, one control per
// press, the focus moved by Tab and the arrows, and all of it while the game is paused.
#include "UiFixture.h"

#include "platform/core/GamePause.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiNavigation.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class KeyboardMenuTest : public Testing::UiFixture {
protected:
    KeyboardMenuTest()
    {
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<UiNavigation>();
    }

    // A clickable button with an image, counting into `count`, with optional shortcut keys.
    Button* MakeButton(Component& parent, const std::string& name, Vector2 at, int& count, std::vector<KeyCode> keys = {})
    {
        RectTransform* r = MakeRect(parent, name, Centred({200, 100}, at));
        r->gameObject()->AddComponent<Image>()->SetRaycastTarget(true);
        auto* b = r->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([&count] { ++count; });
        if (!keys.empty()) r->gameObject()->AddComponent<ButtonShortcut>()->keys = std::move(keys);
        return b;
    }
    // A full-screen panel that takes presses, drawn over what came before it.
    RectTransform* MakePanel(const std::string& name)
    {
        RectTransform* r = MakeRect(*canvas, name, Stretched());
        r->gameObject()->AddComponent<Image>()->SetRaycastTarget(true);
        return r;
    }
    void Frame(std::initializer_list<KeyCode> down = {})
    {
        Input::NewFrame(1.0f / 60.0f);
        for (KeyCode k : down) Input::SetKey(k, true);
        Step();
        for (KeyCode k : down) Input::SetKey(k, false);
    }

    Canvas* canvas = nullptr;
};

TEST_F(KeyboardMenuTest, APanelOverAButtonTakesItsShortcutAndOnePressWorksOneControl)
{
    int opened = 0, closed = 0;
    // The gear opens the panel; the panel's close button answers the same key.
    Button* gear = MakeButton(*canvas, "Gear", {0, 0}, opened, {KeyCode::Escape});
    RectTransform* panel = MakePanel("Panel");
    MakeButton(*panel, "Close", {0, -300}, closed, {KeyCode::Escape});
    panel->gameObject()->SetActive(false);
    gear->onClick.AddListener([panel] { panel->gameObject()->SetActive(true); });
    Step();

    Frame({KeyCode::Escape});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0) << "the panel opened by the press also took it";

    Frame({KeyCode::Escape});
    EXPECT_EQ(opened, 1) << "the gear fired under the panel that covers it";
    EXPECT_EQ(closed, 1);
}

TEST_F(KeyboardMenuTest, WhileThePauseMenuHoldsTheGameItsKeysStillWork)
{
    struct Counter : Behaviour {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto* counter = Make("Game")->AddComponent<Counter>();
    int closed = 0;
    Button* close = MakeButton(*canvas, "Resume", {0, 0}, closed, {KeyCode::P});
    close->onClick.AddListener([] { GamePause::Set(PauseReason::Menu, false); });
    Step(3);
    const int updatesBefore = counter->updates;
    const double timeBefore = Time::timeAsDouble();

    GamePause::Set(PauseReason::Menu, true);
    Step(30);
    EXPECT_EQ(counter->updates, updatesBefore);
    EXPECT_EQ(Time::timeAsDouble(), timeBefore) << "the game clock ran while paused";

    Frame({KeyCode::P});
    EXPECT_EQ(closed, 1) << "the pause menu's shortcut did not answer while paused";
    EXPECT_FALSE(GamePause::IsPaused());
    Step(2);
    EXPECT_GT(counter->updates, updatesBefore);
    EXPECT_GT(Time::timeAsDouble(), timeBefore);
}

TEST_F(KeyboardMenuTest, TabAndTheArrowsMoveTheFocusAndReturnPressesIt)
{
    int left = 0, right = 0, below = 0, play = 0;
    // Return is also the play button's shortcut; with a focus shown it belongs to the focus.
    MakeButton(*canvas, "Left", {-300, 200}, left);
    Button* rightButton = MakeButton(*canvas, "Right", {300, 200}, right);
    Button* belowButton = MakeButton(*canvas, "Below", {300, -200}, below);
    Button* playButton = MakeButton(*canvas, "Play", {0, -700}, play, {KeyCode::Return});
    Step();

    Frame({KeyCode::RightArrow});
    EXPECT_EQ(UiNavigation::focused(), nullptr) << "the arrows steer while no menu asked for them";

    Frame({KeyCode::Tab});
    ASSERT_NE(UiNavigation::focused(), nullptr);
    EXPECT_EQ(UiNavigation::focused()->gameObject()->name, "Left");
    Frame({KeyCode::RightArrow});
    EXPECT_EQ(UiNavigation::focused(), rightButton);
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(UiNavigation::focused(), belowButton);
    Frame({KeyCode::DownArrow});
    EXPECT_EQ(UiNavigation::focused(), playButton);

    UiNavigation::SetFocus(belowButton);
    Frame({KeyCode::Return});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(play, 0) << "Return pressed the shortcut instead of the focused control";

    // A press of the pointer hides the focus; Return is the shortcut's again.
    Input::NewFrame(1.0f / 60.0f);
    Input::SetPointer({5, 5}, true);
    Step();
    Input::SetPointer({5, 5}, false);
    EXPECT_EQ(UiNavigation::focused(), nullptr);
    Frame({KeyCode::Return});
    EXPECT_EQ(play, 1);

    // Shift+Tab walks backwards and wraps.
    UiNavigation::SetFocus(nullptr);
    Input::SetKey(KeyCode::LeftShift, true);
    Frame({KeyCode::Tab});
    EXPECT_EQ(UiNavigation::focused(), playButton);
    Input::SetKey(KeyCode::LeftShift, false);
}

TEST_F(KeyboardMenuTest, TheFocusSkipsWhatCannotBePressedAndFlipsToggles)
{
    int hidden = 0, greyed = 0;
    MakeButton(*canvas, "Greyed", {0, 300}, greyed)->SetInteractable(false);
    MakeButton(*canvas, "Hidden", {0, 100}, hidden)->gameObject()->SetActive(false);
    RectTransform* r = MakeRect(*canvas, "Sound", Centred({200, 100}, {0, -100}));
    r->gameObject()->AddComponent<Image>()->SetRaycastTarget(true);
    auto* toggle = r->gameObject()->AddComponent<Toggle>();
    // Something drawn over the middle of a button keeps the keys off it too.
    int covered = 0;
    MakeButton(*canvas, "Covered", {0, -400}, covered);
    RectTransform* sheet = MakeRect(*canvas, "Sheet", Centred({400, 300}, {0, -400}));
    sheet->gameObject()->AddComponent<Image>()->SetRaycastTarget(true);
    Step();

    const std::vector<Selectable*> reachable = UiNavigation::Candidates();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable.front(), toggle);

    UiNavigation::arrowsMoveFocus = [] { return true; };
    Frame({KeyCode::UpArrow});
    EXPECT_EQ(UiNavigation::focused(), toggle);
    Frame({KeyCode::Space});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(hidden + greyed + covered, 0);
}

} // namespace
} // namespace Engine
