#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace Engine {
class GameObject;
}
namespace Velk::Core {
class Raft;
}

namespace Velk::World {

// One cell of the sea grid: where it is and the one object placed on it. Nodes are shared:
// the generator's grid holds them and every placed object keeps its own node (MyNode), so an
// object picked up after the grid was rebuilt still clears a valid node. Create them with
// std::make_shared; the placement calls hand the node itself to the placed object.
class Node : public std::enable_shared_from_this<Node> {
public:
    Node(const Engine::Vector3& position, int x, int y) : x(x), y(y), _position(position) {}

    Engine::Vector3 Position() const { return _position; }
    void SetPosition(const Engine::Vector3& value) { _position = value; }
    // The placed object, or null once it has been destroyed.
    Engine::GameObject* NodeObject() const { return _nodeObject.get(); }
    void SetNodeObject(Engine::GameObject* value) { _nodeObject = Engine::Ref<Engine::GameObject>(value); }

    // Column and row in the grid.
    int x = 0;
    int y = 0;

    // Nothing placed, or the placed object has since been destroyed.
    bool IsEmpty() const { return !_nodeObject; }

    // Null clears the node. Otherwise an empty node moves obj onto itself, keeps it and tells
    // its INodeable component; an occupied node leaves obj where it is.
    void SetObject(Engine::GameObject* obj);
    // The raft placed on the node, or null (and nothing changes) for no raft or an occupied node.
    Core::Raft* SetIsland(Core::Raft* obj);

private:
    void Place(Engine::GameObject* obj);

    Engine::Vector3 _position;
    Engine::Ref<Engine::GameObject> _nodeObject;
};

} // namespace Velk::World
