/*
 * Drives a ButtonShortcut with simulated key and gamepad presses and counts the clicks that reach
 * the Button on the same object. MakeShortcut builds the pair and Frame plays one frame of input
 * through the loop. Other tests build the component from JSON templates and look at the errors for
 * an unknown key name and for an absent Button.
 */
#include "platform/ui/ButtonShortcut.h"

#include "UiFixture.h"

#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class ButtonShortcutTest : public Testing::UiFixture {
protected:
    // A button with a shortcut for Return and Alpha1 (and the gamepad's A), counting its clicks.
    ButtonShortcut* MakeShortcut(GameObject* parent = nullptr)
    {
        GameObject* go = Make("Continue");
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        auto* shortcut = go->AddComponent<ButtonShortcut>();
        shortcut->keys = {KeyCode::Return, KeyCode::Alpha1};
        shortcut->gamepadButton = GamepadButton::A;
        return shortcut;
    }
    // One frame as the runner makes it: new input frame, this frame's device events, the loop.
    void Frame(void (*events)() = nullptr)
    {
        // The new input frame must begin before the events, so that a key set now counts as
        // pressed in this frame and as merely held in the next. The events are plain function
        // pointers, so the lambdas passed in cannot capture; they reach Input through its static
        // functions.
        Input::NewFrame(1.0f / 60.0f);
        if (events != nullptr) events();
        Step();
    }

    // The button made last; each call of MakeShortcut replaces it, while the clicks of earlier
    // buttons still go to the same counter.
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonShortcutTest, EachPressOfAnyOfItsKeysOrItsGamepadButtonClicksOnce)
{
    MakeShortcut();
    Frame([] { Input::SetKey(KeyCode::Return, true); });
    EXPECT_EQ(clicks, 1);
    Frame();
    Frame();
    EXPECT_EQ(clicks, 1) << "a held key clicked again";
    Frame([] { Input::SetKey(KeyCode::Return, false); });
    Frame([] { Input::SetKey(KeyCode::Alpha1, true); });
    EXPECT_EQ(clicks, 2);
    // Alpha1 is still down here, so a held key does not keep the gamepad button from clicking.
    Frame([] { Input::SetGamepadButton(GamepadButton::A, true); });
    EXPECT_EQ(clicks, 3);
    Frame([] {
        Input::SetKey(KeyCode::Space, true);
        Input::SetKey(KeyCode::Alpha2, true);
        Input::SetGamepadButton(GamepadButton::B, true);
    });
    EXPECT_EQ(clicks, 3) << "a key that is not its own clicked it";
}

TEST_F(ButtonShortcutTest, NothingHappensWhileThePointerCouldNotClickEither)
{
    // Each case blocks the button in one way, through the button itself, its parent or the input
    // state.
    struct Case {
        const char* name;
        void (*block)(Button&, GameObject& parent);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }},
        {"button disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
        {"parent hidden", [](Button&, GameObject& p) { p.SetActive(false); }},
        {"canvas group not interactable", [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>()->SetInteractable(false); }},
        {"keyboard captured by a text field", [](Button&, GameObject&) { Input::keyboardCaptured = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Return is still down from the case before; without the reset the next press would not be
        // a new one.
        Input::Reset();
        clicks = 0;
        GameObject* parent = Make("Panel");
        MakeShortcut(parent);
        c.block(*button, *parent);
        Frame([] { Input::SetKey(KeyCode::Return, true); });
        // Panels from earlier cases stay in the scene and share the counter, so zero also means
        // that they are still blocked.
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonShortcutTest, AuthoredKeysAndGamepadButtonAreReadByName)
{
    auto tmpl = Resources::AddTemplate("Tests/Shortcut", R"({"name": "Next", "components": [{"type": "Button"},
        {"type": "ButtonShortcut", "keys": ["KeypadEnter", "Alpha3"], "gamepadButton": "Start"}]})");
    GameObject* go = Instantiate(tmpl);
    const auto* shortcut = go->GetComponent<ButtonShortcut>();
    EXPECT_EQ(shortcut->keys, (std::vector<KeyCode>{KeyCode::KeypadEnter, KeyCode::Alpha3}));
    EXPECT_EQ(shortcut->gamepadButton, GamepadButton::Start);

    // "Enter" is not a key name here, and the error has to give both the wrong value and the field
    // it stands in.
    auto bad = Resources::AddTemplate("Tests/BadShortcut",
                                      R"({"components": [{"type": "Button"}, {"type": "ButtonShortcut", "keys": ["Enter"]}]})");
    try {
        Instantiate(bad);
        ADD_FAILURE() << "an unknown key name was accepted";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Enter"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("keys"), std::string::npos) << e.what();
    }
}

TEST_F(ButtonShortcutTest, AShortcutWithoutAButtonSaysWhereItIs)
{
    // The capture starts before the component is added, because the error is expected by the time
    // the keys are set, before a frame has run.
    LogCapture log;
    GameObject* go = Make("Lonely");
    go->AddComponent<ButtonShortcut>()->keys = {KeyCode::Return};
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Lonely\" has no Button"));
    // A press with no Button to click must pass without a crash.
    Frame([] { Input::SetKey(KeyCode::Return, true); });
}

} // namespace
} // namespace Engine
