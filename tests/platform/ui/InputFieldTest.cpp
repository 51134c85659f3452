/*
 * Drives an InputField through EventSystem as a player would: a click gives it focus, then typed
 * text, Backspace and Return go to it. The fixture's listeners write each change and each end of
 * an edit into one list, so tests can check the order of events as well as the text. Later tests
 * cover how focus ends and who holds the keyboard capture, a static flag in Input.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Engine::Testing {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest()
    {
        canvas_ = MakeCanvas();
        // The object's name matters: the warning about invalid text is looked up by it.
        Image* box = MakeWidget<Image>(*canvas_, "NameInput", Centred({400, 80}, {0, 300}));
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeWidget<Text>(*field, "Name", Stretched());
        // The label fills the field; with its raycasts off, a press goes to the box image on the
        // field's own object.
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->onValueChanged.AddListener([this](const std::string& t) { events.push_back("changed " + t); });
        field->onEndEdit.AddListener([this](const std::string& t) { events.push_back("end " + t); });
    }

    void Focus() { Click(CentreOf(*field)); }

    Canvas* canvas_ = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputFieldTest, TypingEditsTheFocusedFieldAndReturnEndsTheEdit)
{
    EventSystem::TypeText("ignored");
    EXPECT_EQ(field->text(), "") << "nothing is typed into a field without focus";
    EXPECT_FALSE(EventSystem::IsAnyInputFocused());

    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::IsAnyInputFocused());
    EventSystem::TypeText("Ra");
    // The tab and newline are dropped and the rest arrives as one change, "Raft".
    EventSystem::TypeText("ft\t\n");
    EventSystem::Backspace();
    EXPECT_EQ(field->text(), "Raf") << "control characters are dropped";
    EXPECT_EQ(label->text(), "Raf");

    EventSystem::Return();
    // The field has already lost focus, so a second Return adds no second "end" event.
    EventSystem::Return();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"changed Ra", "changed Raft", "changed Raf", "end Raf"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes)
{
    field->SetCharacterLimit(4);
    Focus();
    EventSystem::TypeText("Ж\xC3\xA9");
    // The field holds two characters, four bytes. a and b bring it to the limit of four, and the
    // three-byte character after them is dropped.
    EventSystem::TypeText("ab\xE2\x82\xAC");
    // The literal is split because a hex escape would otherwise take the a and b as further hex
    // digits.
    EXPECT_EQ(field->text(), "Ж\xC3\xA9" "ab");
    EventSystem::Backspace();
    EventSystem::Backspace();
    // The third Backspace takes both bytes of the accented letter; removing one byte would leave
    // broken UTF-8.
    EventSystem::Backspace();
    EXPECT_EQ(field->text(), "Ж") << "backspace removes a whole character";

    field->SetText("Player1234");
    EXPECT_EQ(field->text(), "Play");
    // A limit of 0 means no limit, so "er" is added to the cut text "Play".
    field->SetCharacterLimit(0);
    EventSystem::TypeText("er");
    EXPECT_EQ(field->text(), "Player");
}

TEST_F(InputFieldTest, InvalidUtf8IsDroppedWithAWarning)
{
    Focus();
    LogCapture log;
    // C0 AF is not valid UTF-8. The whole input is refused, including the a before it.
    EventSystem::TypeText("a\xC0\xAF");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NameInput"));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditBeforeTheOtherWidgetActs)
{
    Image* playImage = MakeWidget<Image>(*canvas_, "Play", Centred({200, 100}, {0, -300}));
    auto* play = playImage->gameObject()->AddComponent<Button>();
    play->onClick.AddListener([this] { events.push_back("play"); });

    Focus();
    EventSystem::TypeText("Bob");
    Click(CentreOf(*play));
    // The edit must end before the button's click runs, so that a click handler finds the finished
    // name.
    EXPECT_EQ(events, (std::vector<std::string>{"changed Bob", "end Bob", "play"}));

    Focus();
    // The last event before this was "play", so "end Bob" at the back comes from this press; an
    // edit ends with an event even if nothing was typed.
    Click({5, 5});
    EXPECT_FALSE(field->isFocused()) << "a press on the open sea also ends it";
    EXPECT_EQ(events.back(), "end Bob");
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEditButDestroyingItDoesNot)
{
    Focus();
    EventSystem::TypeText("X");
    // Hiding the canvas, a parent, is enough to end the edit.
    canvas_->gameObject()->SetActive(false);
    EXPECT_EQ(events.back(), "end X");
    EXPECT_FALSE(EventSystem::IsAnyInputFocused());

    canvas_->gameObject()->SetActive(true);
    Focus();
    // The list is emptied so that an event sent during destruction would show.
    events.clear();
    Object::Destroy(canvas_->gameObject());
    Step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(EventSystem::IsAnyInputFocused());
}

TEST_F(InputFieldTest, FocusCapturesTheKeyboardOnlyWhileItLasts)
{
    Focus();
    EXPECT_TRUE(Input::keyboardCaptured);
    EventSystem::Return();
    EXPECT_FALSE(Input::keyboardCaptured);

    // The console took the keyboard first; ending the edit must not hand it back to the game.
    Input::keyboardCaptured = true;
    Focus();
    EventSystem::Return();
    EXPECT_TRUE(Input::keyboardCaptured);
    // The flag is static and is cleared by hand, because the next part needs a field that takes
    // the capture itself.
    Input::keyboardCaptured = false;

    Focus();
    Object::Destroy(field->gameObject());
    Step();
    EXPECT_FALSE(Input::keyboardCaptured) << "a destroyed field releases it";
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus)
{
    field->SetInteractable(false);
    Focus();
    // Focus is refused both by a click and by a direct call.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, TextComponentShowsMarkupAsTyped)
{
    Focus();
    EventSystem::TypeText("<b>Cap</b>");
    // The tags stay part of the plain text, so the label does not read typed text as markup.
    EXPECT_EQ(label->PlainText(), "<b>Cap</b>");
}

} // namespace
} // namespace Engine::Testing
