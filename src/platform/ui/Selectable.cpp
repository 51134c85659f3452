/*
 * Decides whether a control accepts input and tidies up when it goes away: destruction takes it
 * out of the shared existing_ list, and disabling it in mid-press cancels the press.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Engine {

Selectable::~Selectable() { std::erase(existing_, this); }

Graphic* Selectable::targetGraphic() const
{
    // An explicitly set graphic wins over the one on the same object.
    if (Graphic* g = targetGraphic_.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && !IsDestroying() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::OnDisable()
{
    if (pressed_) EventSystem::CancelPress();
}

} // namespace Engine
