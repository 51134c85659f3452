#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {

// Ticked once per physics step of its ship. Bound into the ship's update list when added, so
// the per-step path never searches for these.
class IUpdateableSystem : public virtual IShipSystem {
public:
    virtual void SystemUpdateAction() = 0;
};

} // namespace Velk::Core
