/*
 * Switches off the MarkerComponent of the rafts already in the ship's list at Init, then of each
 * raft or unit handed to the two connect callbacks, all through DisableMarkerOf.
 */
#include "markers/MarkerSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "markers/MarkerComponent.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "units/Unit.h"

namespace Velk::Marker {

void MarkerSystem::Init(Core::SystemConsumer* consumer)
{
    auto* ship = dynamic_cast<Core::Ship*>(consumer);
    // Checked before the base Init, so a consumer of the wrong type throws before this system is
    // set up.
    if (ship == nullptr) throw GameException("Marker system needs a ship");
    AbstractShipSystem::Init(consumer);
    for (const auto& ref : ship->Rafts)
        if (const Core::Raft* raft = ref.get()) DisableMarkerOf(raft);
}

void MarkerSystem::ConnectRaftAction(Core::Raft* /*selfRaft*/, Core::Raft* otherRaft)
{
    DisableMarkerOf(otherRaft);
}

void MarkerSystem::UnitConnect(Units::Unit* unit, Core::Raft* /*raft*/)
{
    DisableMarkerOf(unit);
}

void MarkerSystem::DisableMarkerOf(const Engine::Component* component)
{
    if (component == nullptr) return;
    MarkerComponent* marker = component->GetComponent<MarkerComponent>();
    // A raft or unit without a marker is passed over, and _lastMarker keeps its earlier value.
    if (marker == nullptr) return;
    _lastMarker = marker;
    marker->SetEnabled(false);
}

} // namespace Velk::Marker

FLOTSAM_SHIP_SYSTEM(Velk::Marker::MarkerSystem, "Velk.Marker.MarkerSystem", "Velk.Marker");
