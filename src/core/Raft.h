#pragma once

#include "core/Container.h"
#include "core/IObjectInitable.h"
#include "core/RaftCollide.h"
#include "core/RaftRoll.h"
#include "core/RaftSide.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Velk::Core {

class IPlacable;
class RaftReach;

// A square tile of a ship, or a free raft (debris) when it is not initialised. A live raft
// listens on its open sides and reports every raft they touch through OnRaftCollide, which the
// owning ship points at its dispatcher. The sides do not feel by themselves: a free raft's reach
// asks them when it comes close, and a deck of another ship touching this deck is reported
// through the nearest open side.
class Raft : public Engine::Behaviour, public IObjectInitable {
public:
    // Placement slots; fixed once authored (occupants point into this array).
    std::vector<Container> Containers;
    // Where contact reports go. Until a ship wires it: an error log line. Cleared when freed.
    RaftCollide OnRaftCollide;

    Raft();

    bool IsInit() const override { return _isInit; }
    // Makes the raft live: every side whose object is active starts listening and reporting to
    // this raft. Closed (inactive) sides stay silent. A second call does nothing.
    void Init() override;
    // Silences and closes every side; leaves the raft not initialised.
    void Disable() override;
    // Turns a ship raft back into a free raft. With resetSides every side object is active
    // again, silent, with its trigger off and its effects on.
    void Inactivate(bool resetSides);

    // Local position (relative to the ship's root once joined).
    Engine::Vector3 Position() const;
    Engine::Vector3 WorldPosition() const;
    // Whether at least one container is empty.
    bool HasPlace() const;

    // The side whose middle is nearest to `point`, whatever its state; the earlier side on ties.
    // Null for a raft without sides.
    RaftSide* ClosestRaftSide(const Engine::Vector3& point) const;
    // The same among the sides still open (listening for debris); null when every side is closed.
    RaftSide* ClosestOpenRaftSide(const Engine::Vector3& point) const;
    // A side's report: drops reports about this raft, refuses a tagged collider without a raft.
    void OnReciveRaftCollision(Engine::Vector3 point, RaftSide* side, Raft* otherRaft);
    // Puts `placable` into a random empty container; "You try add placable to full raft" when
    // there is none (test HasPlace first).
    void PlaceOnRaft(IPlacable* placable);
    // Authoring: the four-slot layout, one slot per quarter of the tile.
    void SetContainerAsDefault();

    // Each side's border strip, in side order (null where a side has none).
    void ActionWithBorderRenderer(const std::function<void(Engine::MeshRenderer*)>& action) const;
    void ActionWithBorderMesh(const std::function<void(Engine::MeshFilter*)>& action) const;

    // Debug view while selected: each slot as a small wire cube above the deck, yellow when
    // taken and magenta when free.
    void OnDrawGizmosSelected() const;

    const std::vector<Engine::Ref<RaftSide>>& Sides() const { return _sides; }
    void SetSides(std::vector<Engine::Ref<RaftSide>> sides) { _sides = std::move(sides); }

    // `flag` is set the next time this raft's parent changes (then forgotten): a ship's lattice
    // learns that the raft left its place.
    void WatchParent(const std::shared_ptr<bool>& flag);
    void OnTransformParentChanged() override;
    // Entry `index` of a roll's list is this raft: tell the roll whenever this raft's standing
    // there may change (going live or not, a new parent, destruction).
    void ReportTo(const std::shared_ptr<RaftRoll::Reports>& reports, std::size_t index);
    void OnDestroy() override;
    // Another ship's live raft touching this live raft's deck: reported through the open side
    // nearest to it, if any.
    void OnCollisionEnter(Engine::Collider& other) override;

    // The reach that notices ship rafts while this raft is free; null for a raft without one.
    RaftReach* Reach() const;
    // Walled in by its ship's other rafts (see RaftWalls): its deck and reach make no pairs with
    // other ships' colliders. Cleared when the raft changes parent.
    void SetWalledIn(bool value);
    void SetReach(RaftReach* reach);

    // Template fields: "Sides" (paths to the side objects), "Containers" and "Reach" (the path to
    // the reach's object, optional).
    static void AuthoredFields(Engine::ComponentFields<Raft>& fields);

private:
    // The default report, shared by every raft no ship has wired.
    static void NotWired(Raft* selfRaft, Raft* otherRaft);

    std::vector<Engine::Ref<RaftSide>> _sides;
    Engine::Ref<RaftReach> _reach;
    bool _walledIn = false;
    bool _isInit = false;
    std::vector<std::weak_ptr<bool>> _parentWatches;
    std::vector<std::pair<std::weak_ptr<RaftRoll::Reports>, std::size_t>> _rolls;
    void Report();
    // The reach listens exactly while the raft is not live.
    void UpdateReach();
};

} // namespace Velk::Core
