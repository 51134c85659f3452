#include "pathfinding/FindClosestRaftSystem.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "pathfinding/Grid.h"
#include "platform/core/GameException.h"
#include "platform/math/Mathf.h"

FLOTSAM_SHIP_SYSTEM(Velk::Pathfinding::FindClosestRaftSystem, "Velk.Pathfinding.FindClosestRaftSystem",
                    "Velk.Units.Pathfinding");

namespace Velk::Pathfinding {

void FindClosestRaftSystem::Init(Core::SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    auto* asShip = dynamic_cast<Core::Ship*>(ship);
    if (asShip == nullptr) throw GameException("FindClosestRaftSystem can only serve a Ship");
    _ship = Engine::Ref<Core::Ship>(asShip);
    _grid = ship->GetSystem<Grid>();
}

Core::Raft* FindClosestRaftSystem::GetClosestRaft(const Engine::Vector3& point, const Predicator& predicator)
{
    // Only a real earlier answer is reused: before the first one (or once that raft is gone) the
    // remembered point is meaningless, and reusing it would answer "no raft" near the origin.
    Core::Raft* last = _lastRaft.get();
    if (last != nullptr && (point - _lastPoint).sqrMagnitude() < 1.0f && predicator(last)) return last;

    Core::Ship* ship = _ship.get();
    if (ship == nullptr || ship->Rafts.empty()) return nullptr;

    Core::Raft* best = ship->Rafts.front().get();
    float bestDistance = best != nullptr ? (best->WorldPosition() - point).sqrMagnitude() : Engine::Mathf::Infinity;
    for (const auto& ref : ship->Rafts) {
        Core::Raft* raft = ref.get();
        if (raft == nullptr) continue;
        const float distance = (raft->WorldPosition() - point).sqrMagnitude();
        // The condition is asked only of rafts that would win.
        if (bestDistance > distance && predicator(raft)) {
            best = raft;
            bestDistance = distance;
        }
    }
    _lastPoint = point;
    _lastRaft = Engine::Ref<Core::Raft>(best);
    return best;
}

} // namespace Velk::Pathfinding
