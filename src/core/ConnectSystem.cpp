#include "core/ConnectSystem.h"

#include "core/Raft.h"
#include "core/RaftSide.h"
#include "core/Ship.h"
#include "core/ShipSystemRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velk::Core {

namespace {
void Close(RaftSide* side)
{
    if (side != nullptr) side->Disable();
}
} // namespace

void ConnectSystem::Init(SystemConsumer* ship)
{
    AbstractShipSystem::Init(ship);
    auto* asShip = dynamic_cast<Ship*>(ship);
    if (asShip == nullptr) throw GameException("ConnectSystem can only join rafts to a Ship");
    _ship = Engine::Ref<Ship>(asShip);
    SetIsInit(true);
}

void ConnectSystem::ConnectRaftAction(Raft* selfRaft, Raft* otherRaft)
{
    Ship* ship = _ship.get();
    if (ship == nullptr || selfRaft == nullptr || otherRaft == nullptr) return;

    // Only an open side leads to a free cell. Debris lying across a corner touches two sides of
    // the raft, and the nearer of them may be closed already (a raft joined there earlier, often
    // in the same step): joined through it, the debris would sit on top of that raft, and the
    // second, free raft left there wedges the ship so that it never moves again.
    RaftSide* sideA = selfRaft->ClosestOpenRaftSide(otherRaft->WorldPosition());
    if (sideA == nullptr) return;
    Close(sideA);
    // Measured where the free raft touched, before it is moved.
    Close(otherRaft->ClosestRaftSide(selfRaft->WorldPosition()));

    Engine::Transform* joined = otherRaft->transform();
    const Engine::Transform* anchor = selfRaft->transform();
    // Already below the ship: no change of parent will tell the lattice that it moves.
    if (joined->parent() == anchor->parent()) _lattice.Invalidate();
    joined->SetParent(anchor->parent());
    const Engine::Vector3 offset = 2.0f * sideA->LocalPosition;
    joined->SetPosition(anchor->position() + offset);
    joined->SetRotation(anchor->rotation());

    otherRaft->OnRaftCollide = selfRaft->OnRaftCollide;

    CheckRaft(*otherRaft);
    otherRaft->StartCoroutine(ResizeOnConnect(joined));
    ship->Rafts.emplace_back(otherRaft);
}

void ConnectSystem::CheckRaft(Raft& joined)
{
    const auto& rafts = _ship->Rafts;
    for (std::size_t i : _lattice.Near(rafts, _ship->transform(), joined.Position(), kNeighbourSqrDistance, &joined)) {
        Raft* raft = rafts[i].get();
        Close(raft->ClosestRaftSide(joined.WorldPosition()));
        Close(joined.ClosestRaftSide(raft->WorldPosition()));
    }
}

Engine::Routine ConnectSystem::ResizeOnConnect(Engine::Transform* raft)
{
    raft->SetLocalScale(Engine::Vector3::one() * kPopScale);
    while (raft->localScale().x > 1.0f) {
        const float shrink = kPopShrinkRate * Engine::Time::deltaTime();
        raft->SetLocalScale(raft->localScale() - Engine::Vector3(shrink, shrink, shrink));
        co_await Engine::NextFrame{};
    }
    // Never left slightly under or over: the lattice and the grids assume unit rafts.
    raft->SetLocalScale(Engine::Vector3::one());
}

} // namespace Velk::Core

FLOTSAM_SHIP_SYSTEM(Velk::Core::ConnectSystem, "Velk.Core.ConnectSystem", "Velk.Core");
