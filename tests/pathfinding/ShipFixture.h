#pragma once

#include "core/Raft.h"
#include "core/Ship.h"
#include "pathfinding/NodeToRaft.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace Velk::Pathfinding::Testing {

// A ship object with a Ship component, and rafts placed as its children the way a join leaves
// them: at their place in the ship's frame. Systems are added by each test.
class ShipFixture : public Engine::Testing::EngineFixture {
protected:
    ShipFixture()
    {
        shipObject = Make("Ship");
        ship = shipObject->AddComponent<Core::Ship>();
    }

    // A raft under the ship at `local`; a marker raft also carries a NodeToRaft.
    Core::Raft* MakeRaft(const Engine::Vector3& local, bool marker = true)
    {
        Engine::GameObject* raftObject = Make("Raft");
        raftObject->transform()->SetParent(shipObject->transform(), false);
        raftObject->transform()->SetLocalPosition(local);
        auto* raft = raftObject->AddComponent<Core::Raft>();
        if (marker) raftObject->AddComponent<NodeToRaft>();
        return raft;
    }

    Engine::GameObject* shipObject = nullptr;
    Core::Ship* ship = nullptr;
};

} // namespace Velk::Pathfinding::Testing
