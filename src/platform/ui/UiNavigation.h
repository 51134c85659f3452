#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Engine {

class Selectable;
template <class T>
class ComponentFields;

// Works the UI from the keyboard and the gamepad's pad: Tab and Shift+Tab step through the
// controls that could be pressed now (shown, interactable, not covered by a panel), in the order
// they are drawn; the arrow keys move to the nearest control in their direction; Return, the
// keypad's Enter and Space (the gamepad's A) press the control that has the focus. The focus is
// only shown once the keys are used, and a press of the pointer hides it again.
//
// The arrows also steer the ship, so they only move the focus while one is shown or while
// arrowsMoveFocus says the game has no use for them (a menu holds the ship still, the game is
// paused). One UiNavigation in the scene pumps the keys, also while the game is paused.
class UiNavigation : public Behaviour {
public:
    // The control with the keyboard focus, or null.
    static Selectable* focused();
    static void SetFocus(Selectable* control);
    static void ClearFocus() { focused_.reset(); }
    // Set by the game: whether the arrows belong to the menus now even without a focus shown.
    inline static std::function<bool()> arrowsMoveFocus;

    // Controls a key could reach now, in drawing order.
    static std::vector<Selectable*> Candidates();
    // Tab order: the next (or previous) candidate after the focused one, wrapping around.
    static Selectable* Step(bool forward);
    // The nearest candidate from the focused one in the direction (x, y): right (1, 0), up (0, 1)...
    static Selectable* Nearest(float dx, float dy);
    // Presses the control as a click would (a toggle flips, a text field takes the typing).
    static void Submit(Selectable& control);

    // One frame of keys; called by Update and PausedUpdate. Returns whether a key was used.
    static bool ProcessKeys();

    void Update() override;
    void PausedUpdate() override;

    static void Reset();

private:
    inline static Ref<Selectable> focused_;
};

} // namespace Engine
