#pragma once

#include "platform/core/Behaviour.h"
#include "world/INodeable.h"

#include <memory>

namespace Velk::World {

// Remembers the node a free raft was placed on; rafts carry it because Raft itself is no
// INodeable.
class NodeableToObject : public Engine::Behaviour, public INodeable {
public:
    std::shared_ptr<Node> MyNode() const override { return _myNode; }
    void SetMyNode(std::shared_ptr<Node> value) override { _myNode = std::move(value); }

private:
    std::shared_ptr<Node> _myNode;
};

} // namespace Velk::World
