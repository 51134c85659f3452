/*
 * Looks up the Grid of the ship on the same object once, in Start, and passes the debug drawing
 * hook on to it. Without a Ship, Start logs an error and leaves _grid null, which OnDrawGizmos
 * takes as nothing to draw.
 */
#include "pathfinding/PathfinderToShip.h"

#include "core/Ship.h"
#include "pathfinding/Grid.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

FLOTSAM_COMPONENT(Velk::Pathfinding::PathfinderToShip, "Velk.Pathfinding.PathfinderToShip");

namespace Velk::Pathfinding {

void PathfinderToShip::Start()
{
    auto* ship = GetComponent<Core::Ship>();
    if (ship == nullptr) {
        Engine::Debug::LogError("PathfinderToShip on '" + gameObject()->name +
                                "' found no Ship on its object; put it on the ship's root object");
        return;
    }
    _grid = ship->GetSystem<Grid>();
}

void PathfinderToShip::OnDrawGizmos() const
{
    if (_grid != nullptr) _grid->OnDraw();
}

} // namespace Velk::Pathfinding
