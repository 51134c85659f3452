/*
 * Tracks the toggles that joined and switches the others off when one goes on. Toggle calls
 * Register, Unregister and NotifyToggleOn; the group answers through Toggle::Set(false), which
 * never leads back into NotifyToggleOn.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Engine {

std::vector<Toggle*> ToggleGroup::Members() const
{
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool keep = allowSwitchOff_;
    // Toggle::Set refuses to switch off the last active toggle while this flag is false, so it is
    // raised for the loop and then restored.
    allowSwitchOff_ = true;
    for (Toggle* t : Members()) t->Set(false, sendCallback);
    allowSwitchOff_ = keep;
}

void ToggleGroup::Register(Toggle& toggle)
{
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle)
{
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& on, bool sendCallback)
{
    // The new toggle already counts as on here, so ActiveToggles holds two and Toggle::Set lets
    // the old one go off.
    for (Toggle* t : Members())
        if (t != &on) t->Set(false, sendCallback);
}

void ToggleGroup::DescribeFields(ComponentFields<ToggleGroup>& f)
{
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

FLOTSAM_COMPONENT(ToggleGroup, "ToggleGroup", [](auto& f) { ToggleGroup::DescribeFields(f); });

} // namespace Engine
