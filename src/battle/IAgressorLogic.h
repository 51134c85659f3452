#pragma once

#include "core/IShipSystem.h"

namespace Velk::Battle {

// Marker: the ship finds and checks its battles itself. A ship without one has its battles
// started and ended for it by the detecting side; commanders treat a detecting ship as the
// player's side.
class IAgressorLogic : public virtual Core::IShipSystem {
};

} // namespace Velk::Battle
