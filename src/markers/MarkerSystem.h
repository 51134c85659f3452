#pragma once

#include "core/AbstractShipSystem.h"
#include "core/IConnectNonInitRaftSystem.h"
#include "platform/core/Ref.h"
#include "units/IUnitSystem.h"

class MarkerComponent;

namespace Engine {
class Component;
}

namespace Velk::Marker {

// Whatever joins the ship (its own rafts at the start, rafts and crew later) loses its marker.
class MarkerSystem : public Core::AbstractShipSystem,
                     public Core::IConnectNonInitRaftSystem,
                     public Units::IUnitSystem {
public:
    // Throws "Marker system needs a ship" when the container is not a Ship.
    void Init(Core::SystemConsumer* ship) override;
    void ConnectRaftAction(Core::Raft* selfRaft, Core::Raft* otherRaft) override;
    void UnitConnect(Units::Unit* unit, Core::Raft* raft) override;

private:
    void DisableMarkerOf(const Engine::Component* component);

    Engine::Ref<MarkerComponent> _lastMarker;
};

} // namespace Velk::Marker
