#pragma once

#include "platform/core/Behaviour.h"

namespace Velk::UI {

// Keeps the ship labels under its object (the holder they move to) off the HUD's top and bottom
// bands: after the labels are placed, a label whose drawn box reaches into a band is slid, up or
// down, just inside the free screen between them. Only the drawn position moves; each label
// keeps easing from the place its ship gives it, so one leaving the band slides back smoothly.
class ShipLabelClearance : public Engine::Behaviour {
public:
    void LateUpdate() override;
};

} // namespace Velk::UI
