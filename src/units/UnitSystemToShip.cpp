/*
 * Adds a crew system to the Ship on the same object as soon as this component wakes, and throws if
 * there is no Ship.
 */
#include "units/UnitSystemToShip.h"

#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "units/UnitSystem.h"

namespace Velk::Units {

void UnitSystemToShip::Awake()
{
    auto* ship = GetComponent<Core::Ship>();
    if (ship == nullptr) throw GameException("UnitSystemToShip needs a Ship on its object");
    ship->AddSystem<UnitSystem>();
}

} // namespace Velk::Units

FLOTSAM_COMPONENT(Velk::Units::UnitSystemToShip, "Velk.Units.UnitSystemToShip", [](auto&) {});
