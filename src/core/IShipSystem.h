#pragma once

namespace Velk::Core {

class SystemConsumer;

// Any ship system: a plain object (or, for a few, a scene component) held by a ship's
// container. Systems declare which ship-wide events they want by also implementing the marker
// interfaces below; those derive from this one virtually, so a system that implements several
// of them is still a single IShipSystem.
class IShipSystem {
public:
    virtual ~IShipSystem() = default;

    // A status each system keeps for itself; the container never reads it.
    virtual bool IsInit() const = 0;
    virtual void SetIsInit(bool value) = 0;
    // Called by the container right after the system is appended to it, so the system can
    // already find itself (and every system added before it) through the typed queries.
    virtual void Init(SystemConsumer* ship) = 0;
};

} // namespace Velk::Core
