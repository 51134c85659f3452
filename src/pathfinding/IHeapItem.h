#pragma once

namespace Velk::Pathfinding {

// Something a Heap<T> can hold: it is comparable to its own kind and remembers its slot, so
// the heap can test membership and re-sort an item without searching for it.
template <class T>
class IHeapItem {
public:
    virtual ~IHeapItem() = default;

    virtual int HeapIndex() const = 0;
    virtual void SetHeapIndex(int value) = 0;
    // Positive when this item should leave the heap before `other`, zero when they tie,
    // negative otherwise.
    virtual int CompareTo(const T& other) const = 0;
};

} // namespace Velk::Pathfinding
