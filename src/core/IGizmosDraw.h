#pragma once

#include "core/IShipSystem.h"

namespace Velk::Core {

// Draws debug shapes while the ship is selected in an authoring or debug view.
class IGizmosDraw : public virtual IShipSystem {
public:
    virtual void OnGizmos() = 0;
};

} // namespace Velk::Core
