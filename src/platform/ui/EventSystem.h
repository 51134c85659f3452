#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <string_view>
#include <vector>

namespace Engine {

class Graphic;
class InputField;
class Selectable;

// Routes the primary pointer and the keyboard text to the UI, headless: the window front-end
// forwards its real events here and tests and the headless runner call the same entry points.
// Positions are screen pixels with the origin at the bottom left.
//
// A press goes to the top-most graphic that accepts it (Graphic::AcceptsPointerAt) over all
// active root canvases: higher canvas sorting order first, then later in the hierarchy first
// (children over parents, later siblings over earlier). The widget that handles it is the
// nearest active Selectable from that graphic upwards. A widget that is not interactable still
// covers what lies under it (a greyed-out button swallows the press without acting); a canvas
// group that is transparent, not interactable or not blocking raycasts lets presses through.
//
// Only one pointer is tracked; a second down without an up releases the first press.
class EventSystem {
public:
    static void PointerDown(Vector2 screenPos);
    static void PointerMove(Vector2 screenPos);
    static void PointerUp(Vector2 screenPos);

    // True when a press there would land on the UI; the game's stick ignores such presses.
    static bool IsPointerOverUI(Vector2 screenPos);
    // Accepting graphics under the point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPos);
    static Graphic* Raycast(Vector2 screenPos);
    // The widget a press on that graphic goes to, or null.
    static Selectable* HandlerFor(const Graphic& hit);

    // Something else would take a press at the middle of the widget: a panel or another widget
    // lies over it. Keys must not work a control a pointer could not reach. A widget without a
    // place on a canvas (no rectangle, off the screen) is never covered.
    static bool IsCovered(const Selectable& widget);

    // The widget held down by the pointer, or null.
    static Selectable* pressed() { return pressed_.get(); }
    // Ends the current press without a click (its widget went away or was disabled).
    static void CancelPress();

    // Keyboard text for the focused input field.
    static void TypeText(std::string_view utf8);
    static void Backspace();
    static void Return();
    static InputField* focusedInput();
    // While a field is focused Input::keyboardCaptured is set, so typed letters do not steer
    // the ship; it is cleared when the focus ends unless someone else had set it before.
    static bool IsAnyInputFocused() { return focusedInput() != nullptr; }

    // Forgets the press and the focus without raising anything (scene loads, test set-up).
    static void Reset();

private:
    friend class InputField;
    static void SetFocus(InputField* field);
    static void ClearFocus();

    inline static Ref<Selectable> pressed_;
    inline static Ref<InputField> focused_;
    // Whether the keyboard capture in force is ours to release.
    inline static bool capturedKeyboard_ = false;
};

} // namespace Engine
