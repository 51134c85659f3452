#pragma once

#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;
template <class T>
class ComponentFields;

// An on/off switch. onValueChanged is raised on every change of the value, whether by a click
// or by code setting isOn (screens rely on that to apply stored settings through the same
// handler), and never when the value stays the same. SetIsOnWithoutNotify changes it silently.
// Its graphic (the check mark) is enabled exactly while it is on.
class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* group() const { return group_.get(); }
    // Joins (or with null leaves) a group; joining while on turns the group's others off.
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(Vector2 screenPos) override;
    void Awake() override;

    static void DescribeFields(ComponentFields<Toggle>& f);

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic() const;

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

} // namespace Engine
