#pragma once

#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Engine {

class Graphic;
class Text;
template <class T>
class ComponentFields;

// A one-line text input. A click focuses it; while focused it takes the typed text that the
// front-end (or a test) hands to EventSystem::TypeText, Backspace and Return. Editing ends with
// Return, a press anywhere else, the field being disabled, or DeactivateInputField; each end
// raises onEndEdit once with the text. onValueChanged follows every change of the text.
//
// characterLimit counts characters (code points), not bytes; 0 means no limit. Typed text is
// checked as UTF-8 and control characters are dropped. The text component shows the text
// without markup, so a name typed with angle brackets is shown as typed; the placeholder is
// shown only while the text is empty.
class InputField final : public Selectable {
public:
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    int characterLimit() const { return characterLimit_; }
    // Negative counts as 0; a lower limit cuts the current text.
    void SetCharacterLimit(int value);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* value);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* value);

    bool isFocused() const;
    // Takes the keyboard (ending another field's edit first); ignored while not interactable.
    void ActivateInputField();
    // Ends the edit, raising onEndEdit; nothing when not focused.
    void DeactivateInputField();

    // Keyboard input; ignored unless focused and interactable.
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(Vector2 screenPos) override;
    void Awake() override;
    // A field hidden while focused still reports its edit, except when it is being destroyed
    // (nobody is left to care, and listeners could touch objects that are going away).
    void OnDisable() override;

    static void DescribeFields(ComponentFields<InputField>& f);

private:
    friend class EventSystem;
    void Set(std::string value, bool notify);
    void Refresh() const;
    void EndEdit(bool notify);

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

} // namespace Engine
