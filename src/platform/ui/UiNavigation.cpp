/*
 * Moves a keyboard focus over the reachable controls and presses the focused one. Update and
 * PausedUpdate both run ProcessKeys, which picks a target with Step or Nearest, or hands the
 * focused control to Submit. The focus is a single static reference, and Reachable is applied to
 * it and to the candidates on every query, so a control that gets covered or disabled stops
 * counting without anyone clearing it.
 */
#include "platform/ui/UiNavigation.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

bool Reachable(const Selectable& s)
{
    // Sliders here are progress bars, not controls.
    if (dynamic_cast<const Slider*>(&s) != nullptr) return false;
    if (!s.IsInteractable() || !s.gameObject()->activeInHierarchy() || s.rectTransform() == nullptr) return false;
    return !EventSystem::IsCovered(s);
}

Vector2 Centre(const Selectable& s) { return s.rectTransform()->ScreenRect().center(); }

} // namespace

Selectable* UiNavigation::focused()
{
    Selectable* s = focused_.get();
    // An unreachable focus reads as null but stays stored, so it returns once the control is
    // reachable again.
    return s != nullptr && Reachable(*s) ? s : nullptr;
}

void UiNavigation::SetFocus(Selectable* control) { focused_ = control; }

std::vector<Selectable*> UiNavigation::Candidates()
{
    std::vector<Selectable*> found;
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
        for (Selectable* s : canvas->GetComponentsInChildren<Selectable>())
            if (Reachable(*s)) found.push_back(s);
    return found;
}

Selectable* UiNavigation::Step(bool forward)
{
    const std::vector<Selectable*> all = Candidates();
    if (all.empty()) return nullptr;
    const auto at = std::find(all.begin(), all.end(), focused());
    // With no focus the search finds nothing, so Tab starts at the first control and Shift+Tab at
    // the last.
    if (at == all.end()) return forward ? all.front() : all.back();
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t i = at - all.begin();
    // In C++ the remainder of a negative number is negative, hence the added n: stepping back from
    // 0 among 4 controls gives (-1 + 4) % 4 = 3.
    return all[static_cast<std::size_t>(((forward ? i + 1 : i - 1) % n + n) % n)];
}

Selectable* UiNavigation::Nearest(float dx, float dy)
{
    const std::vector<Selectable*> all = Candidates();
    Selectable* from = focused();
    if (from == nullptr) return all.empty() ? nullptr : all.front();
    const Vector2 origin = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vector2 d = Centre(*s) - origin;
        const float along = d.x * dx + d.y * dy;
        // Drops controls that lie behind, level with the origin or at most one unit ahead.
        if (along <= 1.0f) continue;
        // Straight ahead beats a little closer but off to the side.
        const float across = std::fabs(d.x * dy - d.y * dx);
        // Going right, a control offset by (100, 0) scores 100 and one at (60, 30) scores 60 + 2 *
        // 30 = 120, so the first wins.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best != nullptr ? best : from;
}

void UiNavigation::Submit(Selectable& control)
{
    // Buttons and text fields have their own way of being activated; other controls get a click at
    // position zero, which a Toggle ignores.
    if (auto* button = dynamic_cast<Button*>(&control)) button->Press();
    else if (auto* field = dynamic_cast<InputField*>(&control)) field->ActivateInputField();
    else if (control.IsInteractable()) control.OnPointerClick(Vector2::zero());
}

bool UiNavigation::ProcessKeys()
{
    if (EventSystem::IsAnyInputFocused()) return false;
    // Cleared before the keys are read, so a Tab in the same frame starts afresh.
    if (Input::GetMouseButtonDown(0)) ClearFocus();
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    Selectable* next = nullptr;
    bool moved = false;
    if (Input::GetKeyDown(KeyCode::Tab)) {
        next = Step(!shift);
        moved = true;
    } else if (focused() != nullptr || (arrowsMoveFocus && arrowsMoveFocus())) {
        const struct {
            KeyCode key;
            float dx, dy;
        } arrows[] = {{KeyCode::RightArrow, 1, 0}, {KeyCode::LeftArrow, -1, 0}, {KeyCode::UpArrow, 0, 1}, {KeyCode::DownArrow, 0, -1}};
        for (const auto& a : arrows)
            if (Input::GetKeyDown(a.key)) {
                next = Nearest(a.dx, a.dy);
                moved = true;
                break;
            }
    }
    if (moved) {
        if (next != nullptr) SetFocus(next);
        // Nearest returns the focused control when nothing lies that way, so the arrow still
        // counts as used; null means there were no candidates.
        return next != nullptr;
    }
    Selectable* current = focused();
    if (current == nullptr) return false;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) || Input::GetKeyDown(KeyCode::Space)) {
        // The key is the focused control's alone: a shortcut for the same key elsewhere stays quiet.
        if (!ButtonShortcut::ConsumeFrame()) return false;
        Submit(*current);
        return true;
    }
    return false;
}

void UiNavigation::Update() { ProcessKeys(); }
void UiNavigation::PausedUpdate() { ProcessKeys(); }

void UiNavigation::Reset()
{
    // Both are static and outlive any one component, so they have to be dropped explicitly.
    focused_.reset();
    arrowsMoveFocus = nullptr;
}

FLOTSAM_COMPONENT(UiNavigation, "UiNavigation", [](auto&) {});

} // namespace Engine
