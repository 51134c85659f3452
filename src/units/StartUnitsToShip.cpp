/*
 * Hands the ship's own child units to its crew system through the same TryConnectTo check that
 * boarding from the water uses, so a full raft refuses them too.
 */
#include "units/StartUnitsToShip.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/math/Random.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

namespace Velk::Units {

void StartUnitsToShip::Start()
{
    AddToShipUnits(GetComponentsInChildren<Unit>());
}

void StartUnitsToShip::AddToShipUnits(const std::vector<Unit*>& unitsArray)
{
    auto* ship = GetComponent<Core::Ship>();
    if (ship == nullptr) throw GameException("StartUnitsToShip needs a Ship on its object");
    const auto& rafts = ship->Rafts;
    UnitSystem* crew = ship->GetSystem<UnitSystem>();
    // Checked before the loop, which draws an index from this list; it throws even when there are
    // no units to board.
    if (rafts.empty()) throw GameException("Try to add unit to empty ship");
    for (Unit* unit : unitsArray) {
        // The upper bound is excluded: 3 rafts give index 0, 1 or 2.
        Core::Raft* raft = rafts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(rafts.size())))].get();
        // A raft destroyed since offers no room.
        if (unit == nullptr || raft == nullptr) continue;
        unit->TryConnectTo(crew, raft, true);
    }
}

} // namespace Velk::Units

FLOTSAM_COMPONENT(Velk::Units::StartUnitsToShip, "Velk.Units.StartUnitsToShip", [](auto&) {});
