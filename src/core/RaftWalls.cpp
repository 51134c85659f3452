#include "core/RaftWalls.h"

#include "core/Raft.h"
#include "core/ShipCensus.h"
#include "platform/core/Transform.h"

#include <algorithm>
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

void RaftWalls::Update(const Ship& ship)
{
    RaftRoll& roll = ship.Roll();
    roll.Count(ship.Rafts, ship.transform());
    if (_read && roll.Version() == _version) return;
    _read = true;
    _version = roll.Version();

    _placed.clear();
    ShipCensus::ForEachRaft(ship, [&](const Raft& raft) {
        std::int64_t x = 0, z = 0;
        if (LatticePlace(raft, x, z)) _placed.push_back({const_cast<Raft*>(&raft), x, z});
    });

    std::vector<Engine::Ref<Raft>> marked;
    if (!_placed.empty()) {
        std::int64_t loX = _placed[0].x, hiX = loX, loZ = _placed[0].z, hiZ = loZ;
        for (const Placed& p : _placed) {
            loX = std::min(loX, p.x);
            hiX = std::max(hiX, p.x);
            loZ = std::min(loZ, p.z);
            hiZ = std::max(hiZ, p.z);
        }
        // One empty place all round, so every neighbour looked up lies inside.
        const std::int64_t width = hiX - loX + 3, depth = hiZ - loZ + 3;
        if (width * depth <= 16 * static_cast<std::int64_t>(_placed.size()) + 4096) {
            _held.assign(static_cast<std::size_t>(width * depth), 0);
            const auto at = [&](std::int64_t x, std::int64_t z) {
                return static_cast<std::size_t>((x - loX + 1) * depth + (z - loZ + 1));
            };
            for (const Placed& p : _placed) _held[at(p.x, p.z)] = 1;
            for (const Placed& p : _placed) {
                bool walled = true;
                for (std::int64_t dx = -1; dx <= 1 && walled; ++dx)
                    for (std::int64_t dz = -1; dz <= 1 && walled; ++dz) walled = _held[at(p.x + dx, p.z + dz)] != 0;
                if (walled) marked.emplace_back(p.raft);
            }
        }
    }
    // Marks from the last reading that no longer hold go first (only on rafts still on this
    // ship: one that left cleared its own, and may be another ship's to mark now).
    for (const Engine::Ref<Raft>& ref : _marked)
        if (Raft* raft = ref.get(); raft != nullptr && raft->transform()->parent() == ship.transform()) raft->SetWalledIn(false);
    for (const Engine::Ref<Raft>& ref : marked) ref.get()->SetWalledIn(true);
    _marked = std::move(marked);
}

} // namespace Velk::Core
