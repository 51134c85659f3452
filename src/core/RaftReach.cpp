#include "core/RaftReach.h"

#include "core/Raft.h"
#include "core/RaftSide.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Velk::Core {

void RaftReach::Awake()
{
    if (!_raft) _raft = Engine::Ref<Raft>(GetComponentInParent<Raft>());
    if (!_deck) {
        if (Raft* raft = _raft.get()) _deck = Engine::Ref<Engine::Collider>(raft->GetComponent<Engine::Collider>());
    }
    _trigger = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
    if (Raft* raft = _raft.get(); raft != nullptr && raft->Reach() == nullptr) raft->SetReach(this);
}

void RaftReach::SetListening(bool on)
{
    _listening = on;
    _near.clear();
    SetEnabled(on);
    if (Engine::Collider* trigger = _trigger.get()) trigger->SetEnabled(on);
}

void RaftReach::OnTriggerEnter(Engine::Collider& other)
{
    if (!_listening || !other.CompareTag("Raft")) return;
    Raft* near = other.GetComponent<Raft>();
    // Only a live raft has sides that listen; two free rafts never join each other.
    if (near == nullptr || near == _raft.get() || !near->IsInit()) return;
    const bool known = std::any_of(_near.begin(), _near.end(), [&](const Near& n) { return n.raft.get() == near; });
    if (!known) _near.push_back({Engine::Ref<Raft>(near), Engine::Ref<Engine::Collider>(&other),
                                 dynamic_cast<const Engine::BoxCollider*>(&other)});
    TryReport(*near);
}

void RaftReach::FixedUpdate()
{
    // Walked by index and left at once after a report: a join empties the list under us.
    for (std::size_t i = 0; i < _near.size();) {
        Raft* near = _near[i].raft.get();
        const Engine::Collider* nearDeck = _near[i].deck.get();
        const Engine::Collider* trigger = _trigger.get();
        if (near == nullptr || !near->IsInit() || nearDeck == nullptr || trigger == nullptr ||
            !Engine::Physics::Overlaps(*trigger, *nearDeck)) {
            _near.erase(_near.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (TryReport(*near)) return;
        if (const Engine::BoxCollider* box = _near[i].box; box != nullptr && Embedded(*box)) {
            // It lies half inside the ship (the ship closed round it: a raft joined into a cell it
            // reached into). No open side can ever take it, and its solid box holds the ship fast:
            // it goes down, as wreck rafts left inside a hull do.
            if (Raft* raft = _raft.get()) raft->gameObject()->SetActive(false);
            return;
        }
        ++i;
    }
}

bool RaftReach::Embedded(const Engine::BoxCollider& box) const
{
    const Engine::Collider* deck = _deck.get();
    if (deck == nullptr) return false;
    // This raft's middle on the other deck: a raft merely lying against a ship never reaches
    // past the edge of a deck, let alone to its middle.
    const Engine::Vector3 local = box.transform()->InverseTransformPoint(deck->bounds().center) - box.center();
    const Engine::Vector3 half = box.size() * 0.5f;
    return std::fabs(local.x) < half.x && std::fabs(local.z) < half.z;
}

bool RaftReach::TryReport(Raft& near)
{
    Engine::Collider* deck = _deck.get();
    if (deck == nullptr) return false;
    for (const auto& ref : near.Sides())
        if (RaftSide* side = ref.get(); side != nullptr && side->TryReport(*deck)) return true;
    return false;
}

void RaftReach::AuthoredFields(Engine::ComponentFields<RaftReach>& fields)
{
    fields.Field("Raft", &RaftReach::_raft);
    fields.Field("Deck", &RaftReach::_deck);
}

} // namespace Velk::Core

FLOTSAM_COMPONENT(Velk::Core::RaftReach, "Velk.Core.RaftReach", [](auto& f) { Velk::Core::RaftReach::AuthoredFields(f); });
