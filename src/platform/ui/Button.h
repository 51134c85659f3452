#pragma once

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

template <class T>
class ComponentFields;

class Button final : public Selectable {
public:
    // Raised once per click while the button is interactable.
    Event<> onClick;

    void OnPointerClick(Vector2 screenPos) override;
    // Clicks as a pointer would, for keys, tools and tests: only an interactable button that is
    // active and enabled reacts. Returns whether it did.
    bool Press();

    static void DescribeFields(ComponentFields<Button>& f);
};

} // namespace Engine
