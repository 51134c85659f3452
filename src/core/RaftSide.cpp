/*
 * Runs one edge of a raft through its open and closed states and passes contacts on to whoever
 * wired the side. Init opens it; from then on TryReport tests a collider against the strip, and
 * OnGetTriggered filters by tag and calls the OnConnectingRaft delegate. Disable closes the side
 * and drops that wiring. CallCheck is a separate path: it queries the physics world directly and
 * needs neither an open side nor a wired delegate.
 */
#include "core/RaftSide.h"

#include "core/Raft.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Gizmos.h"
#include "platform/render/MeshRenderer.h"

namespace Velk::Core {

namespace {
constexpr int kProbeLayerMask = 1;
constexpr float kProbeShrink = 0.1f;
} // namespace

RaftSide::RaftSide()
{
    OnConnectingRaft = &RaftSide::NotWired;
}

void RaftSide::NotWired(Engine::Vector3, RaftSide*, Raft*)
{
    throw GameException("Raft side was not set action on trigger");
}

void RaftSide::Awake()
{
    if (!_transform) _transform = Engine::Ref<Engine::Transform>(transform());
    if (!_sideCollider) _sideCollider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    // Applied to an authored strip too, since that one is filled in without passing through
    // SetSideCollider.
    if (Engine::Collider* strip = _sideCollider.get()) strip->SetShapeOnly(true);
    if (!SideMeshFilter) SideMeshFilter = Engine::Ref<Engine::MeshFilter>(GetComponent<Engine::MeshFilter>());
    if (!SideMeshRenderer) SideMeshRenderer = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
}

// Overwrites authored values, where Awake only fills empty ones; SideMeshRenderer is left as it
// was.
void RaftSide::Reset()
{
    LocalPosition = transform()->localPosition();
    _transform = Engine::Ref<Engine::Transform>(transform());
    SetSideCollider(GetComponent<Engine::Collider>());
    SideMeshFilter = Engine::Ref<Engine::MeshFilter>(GetComponent<Engine::MeshFilter>());
}

void RaftSide::SetSideCollider(Engine::Collider* collider)
{
    _sideCollider = Engine::Ref<Engine::Collider>(collider);
    if (collider != nullptr) collider->SetShapeOnly(true);
}

void RaftSide::Init()
{
    isInit = true;
    gameObject()->SetActive(true);
    TurnOn();
}

void RaftSide::Disable()
{
    isInit = false;
    gameObject()->SetActive(false);
    TurnOff();
    TurnFX(false);
    // The throwing default goes back in, so a side opened again must be wired anew before its
    // first tagged contact.
    OnConnectingRaft = &RaftSide::NotWired;
}

void RaftSide::TurnOn()
{
    SetColliderEnabled(true);
}

void RaftSide::TurnOff()
{
    SetColliderEnabled(false);
}

void RaftSide::SetColliderEnabled(bool enabled)
{
    if (Engine::Collider* collider = _sideCollider.get()) collider->SetEnabled(enabled);
}

void RaftSide::TurnFX(bool state)
{
    for (const auto& fx : _sideFx)
        if (Engine::GameObject* go = fx.get()) go->SetActive(state);
}

Engine::Vector3 RaftSide::WorldPosition() const
{
    return transform()->position();
}

// True means an open strip was overlapped, not that a raft was joined: an overlapping collider
// without the tag also gives true, though nothing is reported.
bool RaftSide::TryReport(Engine::Collider& other)
{
    const Engine::Collider* strip = _sideCollider.get();
    if (!isInit || strip == nullptr || !Engine::Physics::Overlaps(*strip, other)) return false;
    OnGetTriggered(other);
    return true;
}

void RaftSide::OnGetTriggered(Engine::Collider& other)
{
    if (!other.CompareTag("Raft")) return;
    OnConnectingRaft(other.bounds().center, this, other.GetComponent<Raft>());
}

void RaftSide::CallCheck(const std::function<void(Engine::Collider&)>& found)
{
    // The box is a tenth of the strip's bounds, so a half extent of 1 becomes 0.1. Without a strip
    // it shrinks to a point.
    const Engine::Vector3 extents =
        _sideCollider ? _sideCollider->bounds().extents * kProbeShrink : Engine::Vector3::zero();
    // Cleared first: hits of an earlier probe must not be reported again.
    _sideConntact.fill(nullptr);
    const int count = Engine::Physics::OverlapBoxNonAlloc(WorldPosition() + 2.0f * LocalPosition, extents,
                                                          _sideConntact, Engine::Quaternion::identity(),
                                                          kProbeLayerMask, Engine::QueryTriggerInteraction::Ignore);
    if (count < 1) return;
    // A single hit leaves the second slot null from the fill above, hence the check.
    for (Engine::Collider* hit : _sideConntact)
        if (hit != nullptr) found(*hit);
}

void RaftSide::OnDrawGizmosSelected() const
{
    // Uses the same centre as CallCheck, so change both together; the cube's size is fixed and
    // does not show the probe's real extents.
    Engine::Gizmos::color = Engine::Color::magenta();
    Engine::Gizmos::DrawWireCube(WorldPosition() + 2.0f * LocalPosition, Engine::Vector3(0.25f, 0.25f, 0.25f));
}

void RaftSide::AuthoredFields(Engine::ComponentFields<RaftSide>& fields)
{
    fields.Field("LocalPosition", &RaftSide::LocalPosition);
    fields.Field("SideMeshFilter", &RaftSide::SideMeshFilter);
    fields.Field("SideMeshRenderer", &RaftSide::SideMeshRenderer);
    fields.Field("SideCollider", &RaftSide::_sideCollider);
    fields.Field("SideFx", &RaftSide::_sideFx);
}

} // namespace Velk::Core

FLOTSAM_COMPONENT(Velk::Core::RaftSide, "Velk.Core.RaftSide", [](auto& f) { Velk::Core::RaftSide::AuthoredFields(f); });
