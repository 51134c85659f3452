#pragma once

#include "utility/LoopSwitch.h"

namespace Engine {
template <class T>
class ComponentFields;
} // namespace Engine

namespace Velk::Utility {

// Switches the looping battle sound on and off.
class BattleSounder : public LoopSwitch {
public:
    void StartBattle() { Switch(true); }
    void EndBattle() { Switch(false); }

    // Template field: "_audioSource" (object path to the looping source).
    static void AuthoredFields(Engine::ComponentFields<BattleSounder>& fields);
};

} // namespace Velk::Utility
