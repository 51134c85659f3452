/*
 * Answers questions about a ship's current rafts through its roll, which decides which listed
 * rafts count. Centre also uses the turned positions kept by the ship, keyed by the roll's
 * version.
 */
#include "core/ShipCensus.h"

#include <algorithm>
#include <vector>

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
    // Reused between calls on a thread; filled only when an extent is wanted, since distances need
    // the finished centre.
    thread_local std::vector<Engine::Vector3> at;
    at.clear();
    // The roll brought up to date first, so its version names the rafts that count now.
    Rafts(ship);
    ship.Turns().Positions(
        *ship.transform(), ship.Roll().Version(),
        [&](auto&& visit) { ForEachRaft(ship, [&](const Raft& r) { visit(*r.transform()); }); },
        [&](const Engine::Vector3& p) {
            sum += p;
            ++n;
            if (extent != nullptr) at.push_back(p);
        });
    // The n test avoids dividing by zero. Rafts at x = 0 and x = 4 give centre 2 and extent 2.
    const Engine::Vector3 centre = n > 0 ? sum / static_cast<float>(n) : ship.transform()->position();
    if (extent != nullptr) {
        float far = 0.0f;
        for (const Engine::Vector3& p : at) far = std::max(far, Engine::Vector3::Distance(p, centre));
        *extent = far;
    }
    return centre;
}

} // namespace Velk::Core
