/*
 * Fetches a ship's SkinSystem, so callers need only the ship.
 */
#include "skins/ShipSkin.h"

#include "core/Ship.h"
#include "skins/SkinSystem.h"

namespace Velk::Skins {

SkinSystem* ShipSkin::GetSkin(const Core::Ship& ship)
{
    return ship.GetSystem<SkinSystem>();
}

} // namespace Velk::Skins
