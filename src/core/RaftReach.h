#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
class BoxCollider;
class Collider;
} // namespace Engine

namespace Velk::Core {

class Raft;

// A free raft's feeler: a trigger a little larger than the raft, on a child of it. Ship rafts
// carry no triggers in the physics world (a grown ship would move hundreds of them through the
// broad phase every step); debris lies still, so its trigger costs nothing until a ship comes.
// A ship raft within reach is watched, every fixed step, until this raft's deck overlaps one of
// its open sides, where that side reports it as if the side had felt it itself; or until the
// ship raft is out of reach again. The watch matters because a deck first met at a closed corner
// may slide along the ship into an open side without any new overlap beginning. A free raft
// found lying with its middle on a watched ship raft's deck goes down: no side can take it.
class RaftReach : public Engine::Behaviour {
public:
    // Takes the raft and its deck (the raft's own collider) from the parent, and this object's
    // trigger, unless authored.
    void Awake() override;
    // On while the raft is free: the trigger and the watch run. Off forgets every watched raft.
    void SetListening(bool on);
    bool IsListening() const { return _listening; }
    void OnTriggerEnter(Engine::Collider& other) override;
    void FixedUpdate() override;

    // How many ship rafts are being watched.
    std::size_t Watched() const { return _near.size(); }

    // Template fields: "Raft" and "Deck" (object paths), both optional.
    static void AuthoredFields(Engine::ComponentFields<RaftReach>& fields);

private:
    // Whether this raft was reported to one of `near`'s open sides. The report may join this
    // raft to a ship, which switches the reach off and clears the watch list.
    bool TryReport(Raft& near);
    // Whether this raft's middle lies on `deck`, a watched ship raft's deck.
    bool Embedded(const Engine::BoxCollider& deck) const;

    // A ship raft being watched, with its deck.
    struct Near {
        Engine::Ref<Raft> raft;
        Engine::Ref<Engine::Collider> deck;
        // The deck as a box, for the test of a raft lying half inside it (null for other shapes).
        const Engine::BoxCollider* box = nullptr;
    };

    Engine::Ref<Raft> _raft;
    Engine::Ref<Engine::Collider> _deck;
    Engine::Ref<Engine::Collider> _trigger;
    std::vector<Near> _near;
    bool _listening = true;
};

} // namespace Velk::Core
