#pragma once

#include "core/IObjectInitable.h"
#include "core/RaftReciveCollision.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
class Collider;
class GameObject;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Velk::Core {

class Raft;

// One edge of a raft: a strip that listens for other rafts while the side is live, and the
// border strip and open-edge effects shown while that edge is on the outside of a ship.
// Closing a side (Disable) deactivates its object, which is how a later Raft::Init knows to
// leave it silent.
//
// The strip's collider is shape-only: a grown ship has hundreds of open sides, and as fixtures
// of its body they would all move through the broad phase every step. Whatever comes close asks
// instead: a free raft's reach (RaftReach) and a deck of another ship touching this raft's deck
// (Raft::OnCollisionEnter) call TryReport.
class RaftSide : public Engine::Behaviour, public IObjectInitable {
public:
    // From the raft's centre to the middle of this edge: half the lattice spacing.
    Engine::Vector3 LocalPosition;
    // The border strip (painted by the skin system).
    Engine::Ref<Engine::MeshFilter> SideMeshFilter;
    Engine::Ref<Engine::MeshRenderer> SideMeshRenderer;
    // Set by Raft::Init to the raft's report; otherwise it throws
    // "Raft side was not set action on trigger".
    RaftReciveCollision OnConnectingRaft;

    RaftSide();

    bool IsInit() const override { return isInit; }
    // Starts listening: activates the side's object and its trigger.
    void Init() override;
    // Closes the side: inactive, silent, trigger and effects off.
    void Disable() override;

    void TurnOn();
    void TurnOff();
    void TurnFX(bool state);

    // While the side listens and `other` overlaps its strip: reports it (OnGetTriggered) and
    // returns true.
    bool TryReport(Engine::Collider& other);
    // Reports `other` when it is tagged "Raft": its bounds' centre, this side and its raft.
    void OnGetTriggered(Engine::Collider& other);
    // Probe for whatever solid collider sits across this edge (on layer 1), where a neighbour
    // raft would be; calls `found` for each of at most two hits.
    void CallCheck(const std::function<void(Engine::Collider&)>& found);

    // Captures the side's own transform, strip and border mesh when they were not authored, and
    // keeps the strip out of the physics world.
    void Awake() override;

    // Debug view while selected: where CallCheck probes, as a small magenta wire cube.
    void OnDrawGizmosSelected() const;

    // Authoring reset: takes LocalPosition, transform, trigger and border mesh from the side's
    // own object as it stands.
    void Reset();

    // The world position of this side's middle.
    Engine::Vector3 WorldPosition() const;

    const std::vector<Engine::Ref<Engine::GameObject>>& SideFx() const { return _sideFx; }
    void SetSideFx(std::vector<Engine::Ref<Engine::GameObject>> fx) { _sideFx = std::move(fx); }
    Engine::Collider* SideCollider() const { return _sideCollider.get(); }
    void SetSideCollider(Engine::Collider* collider);

    // Template fields: "LocalPosition", "SideMeshFilter", "SideMeshRenderer", "SideCollider" and
    // "SideFx" (object paths); unset references are taken from the side's own object on Awake.
    static void AuthoredFields(Engine::ComponentFields<RaftSide>& fields);

private:
    // The default report, shared by every unwired side.
    static void NotWired(Engine::Vector3 point, RaftSide* side, Raft* otherRaft);
    void SetColliderEnabled(bool enabled);

    Engine::Ref<Engine::Collider> _sideCollider;
    Engine::Ref<Engine::Transform> _transform;
    std::array<Engine::Collider*, 2> _sideConntact{};
    std::vector<Engine::Ref<Engine::GameObject>> _sideFx;
    bool isInit = false;
};

} // namespace Velk::Core
