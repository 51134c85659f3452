#include "core/ShipCensus.h"

#include <algorithm>

namespace Velk::Core {

int ShipCensus::Rafts(const Ship& ship)
{
    return ship.Roll().Count(ship.Rafts, ship.transform());
}

bool ShipCensus::Afloat(const Ship& ship)
{
    return ship.transform()->position().y > kSunkHeight && Rafts(ship) > 0;
}

Engine::Vector3 ShipCensus::Centre(const Ship& ship, float* extent)
{
    Engine::Vector3 sum;
    int n = 0;
    ForEachRaft(ship, [&](const Raft& r) {
        sum += r.WorldPosition();
        ++n;
    });
    const Engine::Vector3 centre = n > 0 ? sum / static_cast<float>(n) : ship.transform()->position();
    if (extent != nullptr) {
        float far = 0.0f;
        ForEachRaft(ship, [&](const Raft& r) { far = std::max(far, Engine::Vector3::Distance(r.WorldPosition(), centre)); });
        *extent = far;
    }
    return centre;
}

} // namespace Velk::Core
