#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas in its object's rectangle. Graphics are what the pointer hits:
// a press lands on the top-most raycast target under it, and the widget that handles it is
// found from there upwards (a button's label passes presses to its button).
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(const Color& value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform* rectTransform() const;
    // The root canvas it draws on, or null.
    Canvas* canvas() const;
    // The colour to draw with: color with its alpha multiplied by the canvas groups above.
    Color drawColor() const;
    // Whether the pointer would land here, by geometry, activity and canvas groups alone: a
    // raycast target, enabled and active, inside its rectangle, and no group above it that is
    // fully transparent, not interactable or not blocking raycasts.
    bool AcceptsPointerAt(Vector2 screenPixels) const;

    // Gives the object a RectTransform when it has none, so that code-built UI needs no boilerplate.
    void Awake() override;

protected:
    Graphic() = default;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace Engine
