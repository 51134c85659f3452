#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace Engine {

class Graphic;
class RectTransform;

// Base of the widgets that take the pointer (button, toggle, slider, text input). The event
// system finds one upwards from the graphic that was hit and calls the pointer hooks below;
// they are only called while IsInteractable().
class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // The graphic that shows the widget's state; the graphic on the same object when not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    RectTransform* rectTransform() const;

    // Its own flag, active and enabled, and no canvas group above saying otherwise.
    bool IsInteractable() const;
    // Between a pointer down on it and the matching up.
    bool IsPressed() const { return pressed_; }

    // Pointer hooks, in screen pixels. A click is a down and an up on the same widget.
    virtual void OnPointerDown(Vector2 screenPos) { (void)screenPos; }
    virtual void OnDrag(Vector2 screenPos) { (void)screenPos; }
    virtual void OnPointerUp(Vector2 screenPos) { (void)screenPos; }
    virtual void OnPointerClick(Vector2 screenPos) { (void)screenPos; }

    // A press that was on it ends without a click.
    void OnDisable() override;

    // Every widget that exists now, in any scene and state (destroyed ones leave at once): a
    // lookup of controls by name walks these instead of every object in the scene.
    static const std::vector<Selectable*>& Existing() { return existing_; }

    ~Selectable() override;

protected:
    Selectable() { existing_.push_back(this); }

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;

private:
    friend class EventSystem;
    bool pressed_ = false;
    inline static std::vector<Selectable*> existing_;
};

} // namespace Engine
