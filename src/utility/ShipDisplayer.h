#pragma once

#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"

namespace Velk::Utility {

// A ship's floating label. For now only what the battle code talks to: the clear-check broadcast
// that sweeps away labels whose ships are gone, and the two figures the ship's stats push into
// the label every physics step.
class ShipDisplayer : public Engine::Behaviour {
public:
    // Lives for the whole process; listeners whose label was destroyed are skipped.
    inline static Engine::Event<> OnClearCheckEvent;

    float DamageData = 0.0f;
    float HealtyData = 0.0f;
};

} // namespace Velk::Utility
