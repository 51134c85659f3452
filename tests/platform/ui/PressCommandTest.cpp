#include "support/EngineFixture.h"

#include "platform/core/Transform.h"
#include "platform/services/DevConsole.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressCommand.h"

#include <cstring>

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
    GameObject* hidden = Make("Hidden");
    AddButton("Inner", hidden);
    hidden->SetActive(false);
    for (const Case& c : {Case{"ui.press Next", "not interactable"}, Case{"ui.press Close", "2 active objects"},
                          Case{"ui.press Inner", "no active object"}, Case{"ui.press Label", "has no button"},
                          Case{"ui.press Shop/Next", "no active object"}, Case{"ui.press", "needs a name"}}) {
        const ConsoleResult result = console.Execute(c.line);
        EXPECT_FALSE(result) << c.line;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << c.line << ": " << result.message;
        EXPECT_EQ(PressCommand::CanPress(std::string(c.line).substr(std::min<std::size_t>(9, std::strlen(c.line)))), false) << c.line;
    }
    EXPECT_TRUE(clicks.empty());
}

} // namespace
} // namespace Engine
