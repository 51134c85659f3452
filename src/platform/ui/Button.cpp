/*
 * Raises the button's click event by two routes: the pointer hook, which leaves it to its callers
 * to test whether the button may react, and Press, which tests that itself.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace Engine {

void Button::OnPointerClick(Vector2 screenPos)
{
    (void)screenPos;
    onClick.Invoke();
}

bool Button::Press()
{
    if (!interactable() || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

void Button::DescribeFields(ComponentFields<Button>& f)
{
    f.Field("interactable", &Button::interactable_)
        .Field("targetGraphic", &Button::targetGraphic_)
        .Field("onClick", &Button::onClick);
}

FLOTSAM_COMPONENT(Button, "Button", [](auto& f) { Button::DescribeFields(f); });

} // namespace Engine
