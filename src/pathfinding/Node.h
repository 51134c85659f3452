#pragma once

#include "pathfinding/IHeapItem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Velk::Core {
class Raft;
}

namespace Velk::Pathfinding {

// One cell of a ship's walkable lattice, also the search's open-set item. The cost and parent
// fields belong to whichever search opened the node last; they are not cleared between searches.
class Node final : public IHeapItem<Node> {
public:
    bool walkable;
    // In the ship's local frame.
    Engine::Vector3 worldPosition;
    int gridX;
    int gridY;
    int gCost = 0;
    int hCost = 0;
    // Same lattice as this node; null until a search reaches it.
    Node* parent = nullptr;
    // Kept for the raft under the cell; nothing fills it yet.
    Engine::Ref<Core::Raft> raft;

    Node(bool _walkable, const Engine::Vector3& _worldPos, int _gridX, int _gridY)
        : walkable(_walkable), worldPosition(_worldPos), gridX(_gridX), gridY(_gridY)
    {
    }

    int fCost() const { return gCost + hCost; }

    int HeapIndex() const override { return heapIndex; }
    void SetHeapIndex(int value) override { heapIndex = value; }
    // Lower fCost first; on equal fCost, lower hCost (the node nearer the target) first.
    int CompareTo(const Node& nodeToCompare) const override
    {
        int compare = (fCost() > nodeToCompare.fCost()) - (fCost() < nodeToCompare.fCost());
        if (compare == 0) compare = (hCost > nodeToCompare.hCost) - (hCost < nodeToCompare.hCost);
        return -compare;
    }

private:
    int heapIndex = 0;
};

} // namespace Velk::Pathfinding
