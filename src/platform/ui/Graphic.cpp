/*
 * Ties a graphic to its rectangle, its root canvas and the canvas groups over it. The rectangle is
 * looked up on each call, not stored. Drawing and pointer tests use the same effective alpha, so a
 * subtree faded out by its groups takes no presses.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const
{
    const RectTransform* r = rectTransform();
    return r != nullptr ? r->rootCanvas() : nullptr;
}

Color Graphic::drawColor() const
{
    Color c = color_;
    c.a *= CanvasGroup::EffectiveAlpha(*gameObject());
    return c;
}

bool Graphic::AcceptsPointerAt(Vector2 screenPixels) const
{
    if (!raycastTarget_ || !isActiveAndEnabled() || IsDestroying()) return false;
    const RectTransform* r = rectTransform();
    if (r == nullptr) return false;
    const GameObject& go = *gameObject();
    // An invisible panel must not swallow presses meant for what is under it.
    if (CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
    if (!CanvasGroup::AllowsRaycasts(go) || !CanvasGroup::AllowsInteraction(go)) return false;
    return r->ContainsScreenPoint(screenPixels);
}

void Graphic::Awake()
{
    // Without a rectangle canvas() returns null and AcceptsPointerAt refuses every point.
    if (GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
}

} // namespace Engine
