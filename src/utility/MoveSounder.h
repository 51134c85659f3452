#pragma once

#include "utility/LoopSwitch.h"

namespace Engine {
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Utility {

// Switches the looping movement sound on and off.
class MoveSounder : public LoopSwitch {
public:
    void StartSound() { Switch(true); }
    void EndSound() { Switch(false); }

    // Template field: "_audioSource" (object path to the looping source).
    static void AuthoredFields(Engine::ComponentFields<MoveSounder>& fields);
};

} // namespace Velk::Utility
