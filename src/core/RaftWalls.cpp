#include "core/RaftWalls.h"

#include "core/Raft.h"
#include "core/ShipCensus.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace Velk::Core {

namespace {

// Joined rafts sit on the ship's 2-unit lattice; starting rafts are authored on it.
constexpr float kSpacing = 2.0f;

bool LatticePlace(const Raft& raft, std::int64_t& x, std::int64_t& z)
{
    const Engine::Vector3 p = raft.transform()->localPosition();
    const float fx = p.x / kSpacing, fz = p.z / kSpacing;
    if (!std::isfinite(fx) || !std::isfinite(fz) || std::fabs(fx) > 1e9f || std::fabs(fz) > 1e9f) return false;
    x = std::llround(fx);
    z = std::llround(fz);
    // Off the lattice (moved by hand or mid-way somewhere): it walls nothing in and is not walled.
    return std::fabs(fx - static_cast<float>(x)) < 0.05f && std::fabs(fz - static_cast<float>(z)) < 0.05f;
}

} // namespace

std::uint64_t RaftWalls::Place(std::int64_t x, std::int64_t z)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

void RaftWalls::Update(const Ship& ship)
{
    RaftRoll& roll = ship.Roll();
    roll.Count(ship.Rafts, ship.transform());
    if (_read && roll.Version() == _version) return;
    _read = true;
    _version = roll.Version();

    _places.clear();
    ShipCensus::ForEachRaft(ship, [&](const Raft& raft) {
        std::int64_t x = 0, z = 0;
        if (LatticePlace(raft, x, z)) _places.insert(Place(x, z));
    });

    // Marks from the last reading that no longer hold go first (only on rafts still on this
    // ship: one that left cleared its own, and may be another ship's to mark now).
    std::vector<Engine::Ref<Raft>> marked;
    ShipCensus::ForEachRaft(ship, [&](const Raft& raft) {
        std::int64_t x = 0, z = 0;
        if (!LatticePlace(raft, x, z)) return;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dz = -1; dz <= 1; ++dz)
                if ((dx != 0 || dz != 0) && !_places.contains(Place(x + dx, z + dz))) return;
        marked.emplace_back(const_cast<Raft*>(&raft));
    });
    for (const Engine::Ref<Raft>& ref : _marked)
        if (Raft* raft = ref.get(); raft != nullptr && raft->transform()->parent() == ship.transform()) raft->SetWalledIn(false);
    for (const Engine::Ref<Raft>& ref : marked) ref.get()->SetWalledIn(true);
    _marked = std::move(marked);
}

} // namespace Velk::Core
