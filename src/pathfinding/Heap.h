#pragma once

#include "pathfinding/IHeapItem.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Velk::Pathfinding {

// A binary max-heap (by CompareTo) of fixed capacity over items that know their own slot.
// Items are not owned. Equal items never change places: a later equal one stays below.
template <class T>
class Heap {
    static_assert(std::is_base_of_v<IHeapItem<T>, T>, "Heap<T> holds IHeapItem<T> items");

public:
    explicit Heap(int maxHeapSize) : items(static_cast<std::size_t>(maxHeapSize > 0 ? maxHeapSize : 0), nullptr) {}

    void Add(T* item)
    {
        // Writing past the slots would corrupt memory; the search sizes the heap so this never fires.
        if (currentItemCount >= static_cast<int>(items.size())) throw std::length_error("Heap is full");
        item->SetHeapIndex(currentItemCount);
        items[static_cast<std::size_t>(currentItemCount)] = item;
        SortUp(item);
        ++currentItemCount;
    }

    // The item that compares greatest.
    T* RemoveFirst()
    {
        if (currentItemCount == 0) throw std::out_of_range("RemoveFirst on an empty heap");
        T* first = items[0];
        --currentItemCount;
        items[0] = items[static_cast<std::size_t>(currentItemCount)];
        items[0]->SetHeapIndex(0);
        SortDown(items[0]);
        return first;
    }

    // After the item's key has improved.
    void UpdateItem(T* item) { SortUp(item); }

    int Count() const { return currentItemCount; }

    // Constant time. The slot must also be a live one: a vacated slot still points at the item
    // that was moved out of it, and the item removed last keeps slot 0 as its index.
    bool Contains(const T* item) const
    {
        const int index = item->HeapIndex();
        return index >= 0 && index < currentItemCount && items[static_cast<std::size_t>(index)] == item;
    }

private:
    void SortUp(T* item)
    {
        for (;;) {
            // Truncating division: slot 0 is its own parent, which ends the climb.
            T* parent = items[static_cast<std::size_t>((item->HeapIndex() - 1) / 2)];
            if (item->CompareTo(*parent) > 0) {
                Swap(item, parent);
            } else {
                return;
            }
        }
    }

    void SortDown(T* item)
    {
        for (;;) {
            const int left = item->HeapIndex() * 2 + 1;
            const int right = left + 1;
            if (left >= currentItemCount) return;
            int swapIndex = left;
            if (right < currentItemCount &&
                items[static_cast<std::size_t>(left)]->CompareTo(*items[static_cast<std::size_t>(right)]) < 0) {
                swapIndex = right;
            }
            T* candidate = items[static_cast<std::size_t>(swapIndex)];
            if (item->CompareTo(*candidate) < 0) {
                Swap(item, candidate);
            } else {
                return;
            }
        }
    }

    void Swap(T* a, T* b)
    {
        items[static_cast<std::size_t>(a->HeapIndex())] = b;
        items[static_cast<std::size_t>(b->HeapIndex())] = a;
        const int aIndex = a->HeapIndex();
        a->SetHeapIndex(b->HeapIndex());
        b->SetHeapIndex(aIndex);
    }

    std::vector<T*> items;
    int currentItemCount = 0;
};

} // namespace Velk::Pathfinding
