#include "platform/ui/Toggle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine {

void Toggle::Set(bool value, bool notify)
{
    if (isOn_ == value) return;
    ToggleGroup* g = group_.get();
    if (!value && g != nullptr && !g->allowSwitchOff() && g->ActiveToggles().size() == 1) return;
    isOn_ = value;
    UpdateGraphic();
    // The others go off first, so a listener of this toggle already sees the group settled.
    if (value && g != nullptr) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* value)
{
    graphic_ = value;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = value;
    if (value == nullptr) return;
    value->Register(*this);
    if (isOn_) value->NotifyToggleOn(*this, true);
}

void Toggle::UpdateGraphic() const
{
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(Vector2 screenPos)
{
    (void)screenPos;
    SetIsOn(!isOn_);
}

void Toggle::Awake()
{
    // An authored group learns of its members here; the authored values are taken as they are.
    if (ToggleGroup* g = group_.get()) g->Register(*this);
    UpdateGraphic();
}

void Toggle::DescribeFields(ComponentFields<Toggle>& f)
{
    f.Field("isOn", &Toggle::isOn_)
        .Field("interactable", &Toggle::interactable_)
        .Field("targetGraphic", &Toggle::targetGraphic_)
        .Field("graphic", &Toggle::graphic_)
        .Field("group", &Toggle::group_)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

FLOTSAM_COMPONENT(Toggle, "Toggle", [](auto& f) { Toggle::DescribeFields(f); });

} // namespace Engine
