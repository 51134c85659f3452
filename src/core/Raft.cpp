/*
 * Switches a raft between live and free and passes its contacts on. Init hooks the active sides to
 * OnReciveRaftCollision, which filters their reports and forwards them to OnRaftCollide; contacts
 * with the deck are handed to the nearest open side. Each change of state sets _isInit first, then
 * runs UpdateReach, so the reach listens only while the raft is free, and Report, which queues the
 * raft's index with every roll still alive. Parent changes also raise the flags left through
 * WatchParent.
 */
#include "core/Raft.h"

#include "core/IPlacable.h"
#include "core/RaftReach.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordFields.h"
#include "platform/core/Debug.h"
#include "platform/core/GameException.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Gizmos.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Velk::Core {

Raft::Raft()
{
    OnRaftCollide = &Raft::NotWired;
}

void Raft::NotWired(Raft*, Raft*)
{
    Engine::Debug::LogError("Raft was not init or not set action on collide");
}

void Raft::Init()
{
    if (_isInit) return;
    for (const auto& ref : _sides) {
        RaftSide* side = ref.get();
        // A side that is inactive now is not picked up by a later call either, because the check
        // above returns early until Disable or Inactivate has run.
        if (side == nullptr || !side->gameObject()->activeInHierarchy()) continue;
        side->Init();
        // Bound to this raft's life, so a side never reports into a destroyed raft.
        side->OnConnectingRaft.Clear();
        side->OnConnectingRaft.Add(*this, [this](Engine::Vector3 point, RaftSide* from, Raft* other) {
            OnReciveRaftCollision(point, from, other);
        });
    }
    _isInit = true;
    UpdateReach();
    Report();
}

void Raft::Disable()
{
    // NotWired is not put back, so the next owner has to wire the delegate anew.
    OnRaftCollide.Clear();
    for (const auto& ref : _sides) {
        if (RaftSide* side = ref.get()) {
            side->Disable();
            side->TurnFX(true);
        }
    }
    _isInit = false;
    UpdateReach();
    Report();
}

void Raft::Inactivate(bool resetSides)
{
    OnRaftCollide.Clear();
    for (const auto& ref : _sides) {
        RaftSide* side = ref.get();
        if (side == nullptr) continue;
        if (resetSides) {
            side->Disable();
            // Init skips inactive sides, so one closed while on the ship must be reopened here to
            // listen again when the raft joins another.
            side->gameObject()->SetActive(true);
            side->TurnFX(true);
        } else {
            side->TurnFX(false);
        }
    }
    _isInit = false;
    UpdateReach();
    Report();
}

void Raft::WatchParent(const std::shared_ptr<bool>& flag)
{
    // Drops flags whose lattice is gone and an earlier entry for this same flag, so a raft indexed
    // again and again holds it once.
    std::erase_if(_parentWatches, [&](const std::weak_ptr<bool>& w) {
        const std::shared_ptr<bool> held = w.lock();
        return held == nullptr || held == flag;
    });
    _parentWatches.emplace_back(flag);
}

void Raft::SetWalledIn(bool value)
{
    if (value == _walledIn) return;
    _walledIn = value;
    if (auto* deck = GetComponent<Engine::Collider>()) deck->SetWalledIn(value);
    if (RaftReach* reach = _reach.get())
        if (auto* trigger = reach->GetComponent<Engine::Collider>()) trigger->SetWalledIn(value);
}

void Raft::OnTransformParentChanged()
{
    SetWalledIn(false);
    // Raising the flag is enough: the lattice rebuilds at its next query and registers anew the
    // rafts still under its ship, so the watches can be dropped.
    for (const std::weak_ptr<bool>& w : _parentWatches)
        if (const std::shared_ptr<bool> flag = w.lock()) *flag = true;
    _parentWatches.clear();
    Report();
}

void Raft::ReportTo(const std::shared_ptr<RaftRoll::Reports>& reports, std::size_t index)
{
    _rolls.emplace_back(reports, index);
}

void Raft::OnDestroy()
{
    Report();
}

void Raft::OnCollisionEnter(Engine::Collider& other)
{
    if (!_isInit || !other.CompareTag("Raft")) return;
    // Free rafts are their reach's business; this is two ships meeting.
    const Raft* raft = other.GetComponent<Raft>();
    if (raft == nullptr || !raft->IsInit()) return;
    // The centre of the other collider's bounds decides which side is nearest; with every side
    // closed the contact is dropped.
    if (RaftSide* side = ClosestOpenRaftSide(other.bounds().center)) side->OnGetTriggered(other);
}

RaftReach* Raft::Reach() const
{
    return _reach.get();
}

void Raft::SetReach(RaftReach* reach)
{
    _reach = Engine::Ref<RaftReach>(reach);
    UpdateReach();
}

void Raft::UpdateReach()
{
    if (RaftReach* reach = _reach.get()) reach->SetListening(!_isInit);
}

void Raft::Report()
{
    // The predicate also does the reporting: it runs once per entry, queues the index with a
    // living roll and removes a dead one. Living entries stay, so Inactivate followed by a new
    // parent queues the same index twice.
    std::erase_if(_rolls, [](const auto& roll) {
        const std::shared_ptr<RaftRoll::Reports> reports = roll.first.lock();
        if (reports == nullptr) return true;
        reports->changed.push_back(roll.second);
        return false;
    });
}

Engine::Vector3 Raft::Position() const
{
    return transform()->localPosition();
}

Engine::Vector3 Raft::WorldPosition() const
{
    return transform()->position();
}

bool Raft::HasPlace() const
{
    for (const Container& c : Containers)
        if (c.IsEmpty()) return true;
    return false;
}

namespace {

template <typename Keep>
RaftSide* Closest(const Engine::Transform& self, const std::vector<Engine::Ref<RaftSide>>& sides, const Engine::Vector3& point,
                  Keep keep)
{
    RaftSide* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : sides) {
        RaftSide* side = ref.get();
        if (side == nullptr || !keep(*side)) continue;
        // Both points are in world space here, and squared lengths suffice because they are only
        // compared.
        const float distance = (self.TransformPoint(side->LocalPosition) - point).sqrMagnitude();
        if (best == nullptr || distance < bestDistance) {
            best = side;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

RaftSide* Raft::ClosestRaftSide(const Engine::Vector3& point) const
{
    return Closest(*transform(), _sides, point, [](const RaftSide&) { return true; });
}

RaftSide* Raft::ClosestOpenRaftSide(const Engine::Vector3& point) const
{
    return Closest(*transform(), _sides, point, [](const RaftSide& side) { return side.IsInit(); });
}

void Raft::OnReciveRaftCollision(Engine::Vector3, RaftSide*, Raft* otherRaft)
{
    if (otherRaft == nullptr) throw GameException("Other raft is null");
    if (otherRaft == this) return;
    OnRaftCollide(this, otherRaft);
}

void Raft::PlaceOnRaft(IPlacable* placable)
{
    if (!HasPlace()) throw GameException("You try add placable to full raft");
    std::vector<Container*> empty;
    empty.reserve(Containers.size());
    for (Container& c : Containers)
        if (c.IsEmpty()) empty.push_back(&c);
    // With slots 1 and 3 free the list has two entries, so the index must be 0 or 1: this relies
    // on Range leaving out its upper bound.
    Container* chosen = empty[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(empty.size())))];
    // Position() is in the ship's frame like the offsets: a raft at (2, 0, 4) with slot (-0.5, 0,
    // 0.5) gives (1.5, 0, 4.5).
    chosen->TryPlaceTo(placable, Position());
}

void Raft::SetContainerAsDefault()
{
    // Replaces every slot and its Placable, so pointers that occupants hold into the array no
    // longer count; use it before anything is placed.
    Containers = {
        Container(Engine::Vector3(-0.5f, 0.0f, 0.5f)),
        Container(Engine::Vector3(0.5f, 0.0f, 0.5f)),
        Container(Engine::Vector3(-0.5f, 0.0f, -0.5f)),
        Container(Engine::Vector3(0.5f, 0.0f, -0.5f)),
    };
}

void Raft::ActionWithBorderRenderer(const std::function<void(Engine::MeshRenderer*)>& action) const
{
    for (const auto& ref : _sides)
        if (RaftSide* side = ref.get()) action(side->SideMeshRenderer.get());
}

void Raft::ActionWithBorderMesh(const std::function<void(Engine::MeshFilter*)>& action) const
{
    for (const auto& ref : _sides)
        if (RaftSide* side = ref.get()) action(side->SideMeshFilter.get());
}

void Raft::OnDrawGizmosSelected() const
{
    const Engine::Vector3 cube(0.25f, 0.25f, 0.25f);
    for (const Container& c : Containers) {
        Engine::Gizmos::color = c.IsEmpty() ? Engine::Color::magenta() : Engine::Color::yellow();
        Engine::Gizmos::DrawWireCube(WorldPosition() + c.Offeset + Engine::Vector3::up() * 0.5f, cube);
    }
}

void Raft::AuthoredFields(Engine::ComponentFields<Raft>& fields)
{
    fields.Field("Sides", &Raft::_sides);
    fields.Field("Containers", &Raft::Containers);
    fields.Field("Reach", &Raft::_reach);
}

} // namespace Velk::Core

FLOTSAM_COMPONENT(Velk::Core::Raft, "Velk.Core.Raft", [](auto& f) { Velk::Core::Raft::AuthoredFields(f); });
