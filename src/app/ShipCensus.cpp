#include "app/ShipCensus.h"

#include "core/Raft.h"
#include "core/Ship.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "units/Unit.h"
#include "units/UnitSystem.h"

#include <algorithm>

namespace Flotsam {

namespace {

template <class Fn>
void ForEachRaft(const Velk::Core::Ship& ship, Fn&& fn)
{
    const Engine::Transform* root = ship.transform();
    for (const auto& ref : ship.Rafts) {
        const Velk::Core::Raft* raft = ref.get();
        if (raft != nullptr && raft->IsInit() && raft->transform()->parent() == root) fn(*raft);
    }
}

} // namespace

int ShipCensus::Rafts(const Velk::Core::Ship& ship)
{
    int n = 0;
    ForEachRaft(ship, [&](const Velk::Core::Raft&) { ++n; });
    return n;
}

bool ShipCensus::Afloat(const Velk::Core::Ship& ship)
{
    return ship.transform()->position().y > kSunkHeight && Rafts(ship) > 0;
}

int ShipCensus::Crew(const Velk::Core::Ship& ship)
{
    if (!ship.HasSystem<Velk::Units::UnitSystem>()) return 0;
    const auto& units = ship.GetSystem<Velk::Units::UnitSystem>()->Units;
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const auto& u) { return u.get() != nullptr; }));
}

Engine::Vector3 ShipCensus::Centre(const Velk::Core::Ship& ship, float* extent)
{
    Engine::Vector3 sum;
    int n = 0;
    ForEachRaft(ship, [&](const Velk::Core::Raft& r) {
        sum += r.WorldPosition();
        ++n;
    });
    const Engine::Vector3 centre = n > 0 ? sum / static_cast<float>(n) : ship.transform()->position();
    if (extent != nullptr) {
        float far = 0.0f;
        ForEachRaft(ship, [&](const Velk::Core::Raft& r) { far = std::max(far, Engine::Vector3::Distance(r.WorldPosition(), centre)); });
        *extent = far;
    }
    return centre;
}

} // namespace Flotsam
