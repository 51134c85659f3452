/*
 * Turns pointer events and typed text into calls on widgets, around two pieces of static state:
 * the pressed widget and the focused field. PointerDown raycasts, finds the handler and records
 * it; PointerMove and PointerUp then address that widget wherever the pointer has gone. A click
 * follows only when the release resolves to the same widget. InputField moves the focus through
 * SetFocus and ClearFocus, and text goes to the focused field while it is usable.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <exception>

namespace Engine {
namespace {

// A throwing listener is reported like any other callback and does not stop pointer handling.
template <class Fn>
void Dispatch(const char* hook, Selectable& target, Fn fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Scene::ReportCallbackError(hook, target, e);
    }
}

} // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPos)
{
    std::vector<Graphic*> drawOrder;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        const std::vector<Graphic*> graphics = canvas->GetComponentsInChildren<Graphic>();
        drawOrder.insert(drawOrder.end(), graphics.begin(), graphics.end());
    }
    std::vector<Graphic*> hits;
    // Canvases were appended lowest first, so walking backwards puts the top-most graphic at the
    // front, where Raycast takes it.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
        if ((*it)->AcceptsPointerAt(screenPos)) hits.push_back(*it);
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screenPos)
{
    const std::vector<Graphic*> hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPos) { return Raycast(screenPos) != nullptr; }

Selectable* EventSystem::HandlerFor(const Graphic& hit)
{
    // A disabled widget does not end the search; the press can still reach an active one further
    // up. Whether the widget is interactable is left to the callers, which lets a greyed-out one
    // take the press.
    for (const Transform* t = hit.transform(); t != nullptr; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool EventSystem::IsCovered(const Selectable& widget)
{
    const RectTransform* rect = widget.rectTransform();
    if (rect == nullptr || widget.targetGraphic() == nullptr || widget.targetGraphic()->canvas() == nullptr) return false;
    // Only the centre is probed, so a panel that overlaps just an edge does not count as a cover.
    const Vector2 centre = rect->ScreenRect().center();
    const Graphic* hit = Raycast(centre);
    if (hit == nullptr) return false;
    // A hit on the widget or on something beneath it in the hierarchy, such as its label, is the
    // widget's own.
    for (const Transform* t = hit->transform(); t != nullptr; t = t->parent())
        if (t == widget.transform()) return false;
    return true;
}

void EventSystem::PointerDown(Vector2 screenPos)
{
    // Clears the flag of a widget whose press never got its release; it would otherwise stay
    // marked as pressed.
    CancelPress();
    Graphic* hit = Raycast(screenPos);
    Selectable* handler = hit != nullptr ? HandlerFor(*hit) : nullptr;
    // A press elsewhere ends the edit before anything else reacts, so a name typed and then
    // confirmed by pressing "play" is stored before the game starts.
    if (InputField* focused = focusedInput(); focused != nullptr && focused != handler) focused->DeactivateInputField();
    if (handler == nullptr || !handler->IsInteractable()) return;
    // Recorded before the hook runs, so a listener that cancels the press has the last word.
    pressed_ = handler;
    handler->pressed_ = true;
    Dispatch("OnPointerDown", *handler, [&] { handler->OnPointerDown(screenPos); });
}

void EventSystem::PointerMove(Vector2 screenPos)
{
    Selectable* s = pressed_.get();
    if (s == nullptr || !s->IsInteractable()) return;
    Dispatch("OnDrag", *s, [&] { s->OnDrag(screenPos); });
}

void EventSystem::PointerUp(Vector2 screenPos)
{
    Selectable* s = pressed_.get();
    // Cleared before the hooks, so listeners that ask for the pressed widget find none.
    pressed_.reset();
    if (s == nullptr) return;
    s->pressed_ = false;
    Dispatch("OnPointerUp", *s, [&] { s->OnPointerUp(screenPos); });
    // The raycast comes after OnPointerUp, so what that hook showed, hid or disabled decides
    // whether this still is a click.
    Graphic* hit = Raycast(screenPos);
    if (hit != nullptr && HandlerFor(*hit) == s && s->IsInteractable())
        Dispatch("OnPointerClick", *s, [&] { s->OnPointerClick(screenPos); });
}

void EventSystem::CancelPress()
{
    if (Selectable* s = pressed_.get()) s->pressed_ = false;
    pressed_.reset();
}

InputField* EventSystem::focusedInput()
{
    InputField* f = focused_.get();
    // The reference can outlast the field's usefulness: one that is inactive, disabled or being
    // destroyed reads as no focus.
    return f != nullptr && f->isActiveAndEnabled() && !f->IsDestroying() ? f : nullptr;
}

void EventSystem::SetFocus(InputField* field)
{
    // The old edit has to end before the new field is stored, because EndEdit calls ClearFocus and
    // would wipe the new focus.
    if (InputField* old = focusedInput(); old != nullptr && old != field) old->EndEdit(true);
    focused_ = field;
    if (!Input::keyboardCaptured) {
        Input::keyboardCaptured = true;
        capturedKeyboard_ = true;
    }
}

void EventSystem::ClearFocus()
{
    focused_.reset();
    if (capturedKeyboard_) Input::keyboardCaptured = false;
    capturedKeyboard_ = false;
}

void EventSystem::TypeText(std::string_view utf8)
{
    if (InputField* f = focusedInput()) f->TypeText(utf8);
}

void EventSystem::Backspace()
{
    if (InputField* f = focusedInput()) f->Backspace();
}

void EventSystem::Return()
{
    if (InputField* f = focusedInput()) f->Submit();
}

void EventSystem::Reset()
{
    CancelPress();
    ClearFocus();
}

} // namespace Engine
