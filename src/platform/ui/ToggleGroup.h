#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {

class Toggle;
template <class T>
class ComponentFields;

// At most one of its toggles is on. Without allowSwitchOff the one that is on cannot be
// switched off by itself (a radio row always keeps a choice).
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

    static void DescribeFields(ComponentFields<ToggleGroup>& f);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns every other member off, with or without their callbacks.
    void NotifyToggleOn(const Toggle& on, bool sendCallback);
    std::vector<Toggle*> Members() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace Engine
