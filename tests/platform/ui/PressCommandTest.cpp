/*
 * Runs the ui.press console command and its query, PressCommand::CanPress, against a small scene
 * of buttons. The fixture gives each button a listener that appends its name to clicks, so a test
 * reads from that list whether a press reached a button. Commands go in as text through console,
 * and a refusal comes back as a false ConsoleResult with a reason. The last test puts the same
 * three questions to CanPress after each of a chain of scene changes.
 */
#include "support/EngineFixture.h"

#include "platform/core/Transform.h"
#include "platform/services/DevConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressCommand.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

class PressCommandTest : public Testing::EngineFixture {
protected:
    PressCommandTest()
    {
        console.CollectStatic();
        menu = Make("Menu");
        next = AddButton("Next", menu);
        AddButton("Close", Make("Shop"));
        AddButton("Close", Make("Settings"));
        Make("Label");
    }
    Button* AddButton(const std::string& name, GameObject* parent)
    {
        GameObject* go = Make(name);
        go->transform()->SetParent(parent->transform());
        auto* button = go->AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click arrives.
        // It is the bare object name, so both Close buttons record "Close".
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    DevConsole console;
    GameObject* menu = nullptr;
    Button* next = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(PressCommandTest, ClicksTheNamedButtonOnceAndNamesAParentWhenTheNameIsShared)
{
    ASSERT_TRUE(console.Execute("ui.press Next"));
    ASSERT_TRUE(console.Execute("ui.press Settings/Close"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Next", "Close"}));
}

TEST_F(PressCommandTest, RefusesWhatAPlayerCouldNotClick)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    next->SetInteractable(false);
    // Inner stays active itself; it is the inactive parent that takes it out of the search, so the
    // expected reason is "no active object".
    GameObject* hidden = Make("Hidden");
    AddButton("Inner", hidden);
    hidden->SetActive(false);
    // Each row fails for a different cause: Close matches under both Shop and Settings, Label
    // exists without a Button, and Next exists but under Menu, not Shop.
    for (const Case& c : {Case{"ui.press Next", "not interactable"}, Case{"ui.press Close", "2 active objects"},
                          Case{"ui.press Inner", "no active object"}, Case{"ui.press Label", "has no button"},
                          Case{"ui.press Shop/Next", "no active object"}, Case{"ui.press", "needs a name"}}) {
        const ConsoleResult result = console.Execute(c.line);
        EXPECT_FALSE(result) << c.line;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << c.line << ": " << result.message;
        // "ui.press " is 9 characters, so the rest is the argument. The bare "ui.press" has 8, and
        // substr(9) on it would throw, so the offset is capped at its length and CanPress gets an
        // empty name.
        EXPECT_EQ(PressCommand::CanPress(std::string(c.line).substr(std::min<std::size_t>(9, std::strlen(c.line)))), false) << c.line;
    }
    EXPECT_TRUE(clicks.empty());
}

// CanPress skips the whole-scene search when no widget could answer; it must still follow every
// change made after the first lookup, and keep the one-match rule (a plain object of the same
// name makes the name ambiguous too).
TEST_F(PressCommandTest, CanPressFollowsControlsMadeRenamedMovedAndDestroyedAfterTheFirstLookup)
{
    // The lambdas below capture these by reference, since the table is built while they are still
    // null; earlier rows fill them in for later ones.
    Button* play = nullptr;
    Button* twin = nullptr;
    GameObject* plain = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool play; // CanPress("Play")
        bool start; // CanPress("Start")
        bool menuPlay; // CanPress("Menu/Play"): the button under Menu only
    };
    // Rows build on each other, so their order matters. For example, the plain object makes "Play"
    // ambiguous and the first answer false, while "Menu/Play" stays true because that object is
    // not under Menu.
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, false, false, false},
        {"a button made after the lookup", [&] { play = AddButton("Play", menu); }, true, false, true},
        {"a plain object of that name", [&] { plain = Make("Play"); }, false, false, true},
        {"the plain object renamed", [&] { plain->name = "Decor"; }, true, false, true},
        {"the button renamed", [&] { play->gameObject()->name = "Start"; }, false, true, false},
        {"renamed back", [&] { play->gameObject()->name = "Play"; }, true, false, true},
        {"a second button of that name", [&] { twin = AddButton("Play", Make("Other")); }, false, false, true},
        {"the second deactivated", [&] { twin->gameObject()->SetActive(false); }, true, false, true},
        {"the second active again", [&] { twin->gameObject()->SetActive(true); }, false, false, true},
        {"the second destroyed", [&] { Object::Destroy(twin->gameObject()); }, true, false, true},
        {"the sweep", [&] { Step(); }, true, false, true},
        {"the button's component destroyed", [&] { Object::Destroy(play); Step(); }, false, false, false},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(PressCommand::CanPress("Play"), step.play) << step.change;
        EXPECT_EQ(PressCommand::CanPress("Start"), step.start) << step.change;
        EXPECT_EQ(PressCommand::CanPress("Menu/Play"), step.menuPlay) << step.change;
    }
}

} // namespace
} // namespace Engine
