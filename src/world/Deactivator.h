#pragma once

#include "platform/core/Behaviour.h"
#include "world/INodeable.h"

#include <memory>

namespace Velk::World {

// A pick-up on the sea (chest, barrel): the first touch by a raft of the player's ship plays its
// "Enter" animation and takes it off its grid node; the object goes 2 seconds later, which
// leaves the animation time to play. Later touches in those 2 seconds are ignored, so a chest
// cannot pay out twice.
class Deactivator : public Engine::Behaviour, public INodeable {
public:
    static constexpr float kDestroyDelay = 2.0f;
    // The player ship's root object is named this (rafts are its children).
    static constexpr const char* kPlayerName = "Player";

    std::shared_ptr<Node> MyNode() const override { return _myNode; }
    void SetMyNode(std::shared_ptr<Node> value) override { _myNode = std::move(value); }

    // Frees the node and schedules the object's destruction; kinds add their reward.
    virtual void Deactivate();

    void OnTriggerEnter(Engine::Collider& other) override;

    bool Taken() const { return _taken; }

private:
    static bool IsPlayerRaft(const Engine::Collider& other);

    std::shared_ptr<Node> _myNode;
    bool _taken = false;
};

} // namespace Velk::World
