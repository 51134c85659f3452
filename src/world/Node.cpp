/*
 * Guards a grid cell: SetObject and SetIsland refuse an occupied one and share Place, which moves
 * the object, stores it and hands over the node.
 */
#include "world/Node.h"

#include "core/Raft.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "world/INodeable.h"

namespace Velk::World {

void Node::SetObject(Engine::GameObject* obj)
{
    if (obj == nullptr) {
        _nodeObject = nullptr;
        return;
    }
    if (!IsEmpty()) return;
    Place(obj);
}

Core::Raft* Node::SetIsland(Core::Raft* obj)
{
    if (obj == nullptr || !IsEmpty()) return nullptr;
    Place(obj->gameObject());
    return obj;
}

void Node::Place(Engine::GameObject* obj)
{
    obj->transform()->SetPosition(_position);
    _nodeObject = Engine::Ref<Engine::GameObject>(obj);
    // lock() yields null when no shared_ptr owns the node, where shared_from_this() would throw.
    if (auto* nodeable = obj->GetComponent<INodeable>()) nodeable->SetMyNode(weak_from_this().lock());
}

} // namespace Velk::World
