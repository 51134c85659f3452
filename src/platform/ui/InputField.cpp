/*
 * Edits a line of UTF-8 text whose limit counts characters, not bytes. TypeText and Backspace
 * build a new string and hand it to Set, which cuts it to the limit, ignores it when nothing
 * changed, refreshes the display and raises onValueChanged. The focus itself is held by
 * EventSystem: ActivateInputField claims it, and EndEdit releases it and reports the final text.
 */
#include "platform/ui/InputField.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Utf8Validator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <cstddef>

namespace Engine {
namespace {

// In UTF-8 the bytes after a sequence's first have the form 10xxxxxx, so counting the others
// counts code points.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length in bytes of the UTF-8 sequence starting at `i` (the text is known to be valid).
std::size_t SequenceLength(std::string_view s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && IsContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
    return n;
}

std::size_t CountCharacters(std::string_view s)
{
    std::size_t count = 0;
    for (unsigned char c : s) count += IsContinuation(c) ? 0 : 1;
    return count;
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F) have no place in a one-line field.
bool IsControl(std::string_view ch)
{
    const auto b0 = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return b0 < 0x20 || b0 == 0x7F;
    // The C1 controls are encoded as C2 80 to C2 9F; C2 A0, the no-break space, is already
    // allowed.
    return ch.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

std::string CutToCharacters(std::string s, int limit)
{
    // Zero or less means no limit.
    if (limit <= 0) return s;
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Here i is the first byte of the character past the limit, so the cut never splits a
        // sequence: for bytes 61 C3 A9 62 and limit 2, the count reaches 2 at index 3 and three
        // bytes stay.
        if (count == static_cast<std::size_t>(limit)) {
            s.resize(i);
            break;
        }
        ++count;
    }
    return s;
}

} // namespace

void InputField::Set(std::string value, bool notify)
{
    value = CutToCharacters(std::move(value), characterLimit_);
    // Compared after the cut, so text that only exceeded the limit raises no event.
    if (value == text_) return;
    text_ = std::move(value);
    // The display is brought up to date before listeners run.
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int value)
{
    characterLimit_ = value < 0 ? 0 : value;
    // Sends the current text through Set again, so a lower limit shortens it at once and listeners
    // hear of it.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* value)
{
    textComponent_ = value;
    // With rich text off, tags typed by the user show as plain characters.
    if (value != nullptr) value->SetSupportRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* value)
{
    placeholder_ = value;
    Refresh();
}

void InputField::Refresh() const
{
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const { return EventSystem::focusedInput() == this; }

void InputField::ActivateInputField()
{
    if (!IsInteractable() || isFocused()) return;
    EventSystem::SetFocus(this);
}

void InputField::DeactivateInputField()
{
    if (isFocused()) EndEdit(true);
}

void InputField::EndEdit(bool notify)
{
    // The focus is released first, so listeners see the field unfocused, and one that disables it
    // does not end the same edit twice.
    EventSystem::ClearFocus();
    if (notify) onEndEdit.Invoke(text_);
}

void InputField::TypeText(std::string_view utf8)
{
    if (!isFocused() || !IsInteractable() || utf8.empty()) return;
    // Checked as a whole before the loop, because SequenceLength relies on valid text; one bad
    // byte drops the entire input.
    if (auto fault = Utf8Validator::FindFault(utf8)) {
        Debug::LogWarning("InputField '" + gameObject()->name + "': dropped typed text that is not valid UTF-8 (" +
                          fault->Reason + " at byte " + std::to_string(fault->Offset) + ")");
        return;
    }
    std::string next = text_;
    std::size_t count = CountCharacters(next);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = SequenceLength(utf8, i);
        const std::string_view ch = utf8.substr(i, n);
        i += n;
        // Skipped ahead of the limit test, so control characters use up no room.
        if (IsControl(ch)) continue;
        // With limit 5 and three characters held, typing four more adds two and drops the rest.
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
        next += ch;
        ++count;
    }
    Set(std::move(next), true);
}

void InputField::Backspace()
{
    if (!isFocused() || !IsInteractable() || text_.empty()) return;
    // Trailing continuation bytes go first and then the lead byte, so one whole character is
    // removed: 61 C3 A9 becomes 61.
    std::string next = text_;
    while (!next.empty() && IsContinuation(static_cast<unsigned char>(next.back()))) next.pop_back();
    if (!next.empty()) next.pop_back();
    Set(std::move(next), true);
}

void InputField::OnPointerClick(Vector2 screenPos)
{
    (void)screenPos;
    ActivateInputField();
}

void InputField::Awake()
{
    // Authored text is bound to the field and skips Set, so it is cut here, without raising an
    // event.
    text_ = CutToCharacters(std::move(text_), characterLimit_);
    if (Text* t = textComponent_.get()) t->SetSupportRichText(false);
    Refresh();
}

// Disabling or hiding the field in mid-edit still reports its text; when the field or its object
// is being destroyed, the focus is dropped without calling listeners.
void InputField::OnDisable()
{
    Selectable::OnDisable();
    // isFocused() already reads false here: the field stopped being active and enabled.
    if (EventSystem::focused_.get() == this) EndEdit(!IsDestroying() && !gameObject()->IsDestroying());
}

void InputField::DescribeFields(ComponentFields<InputField>& f)
{
    f.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("interactable", &InputField::interactable_)
        .Field("targetGraphic", &InputField::targetGraphic_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

FLOTSAM_COMPONENT(InputField, "InputField", [](auto& f) { InputField::DescribeFields(f); });

} // namespace Engine
