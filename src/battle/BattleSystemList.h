#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Velk::Battle {

class BattleSystem;

// An ordered list of battle systems held weakly. A battle system lives and dies with its ship's
// container, and a ship may be destroyed while another ship's lists still name it (a stage being
// cleaned, a scene reload, the static proximity registry), so an entry never keeps a ship alive
// and reads as null once that ship is gone. A gone entry keeps its identity: it can still be
// found and removed.
class BattleSystemList {
public:
    using Handle = std::weak_ptr<BattleSystem>;

    BattleSystemList() = default;
    explicit BattleSystemList(std::size_t capacity) { _items.reserve(capacity); }

    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }

    // The entry at index, or null when its ship has been destroyed.
    BattleSystem* operator[](int index) const { return _items[static_cast<std::size_t>(index)].lock().get(); }
    const Handle& HandleAt(int index) const { return _items[static_cast<std::size_t>(index)]; }

    // A system that is not owned by a container (never the case in play) is added as a gone entry.
    void Add(BattleSystem* system);
    void Add(const Handle& handle) { _items.push_back(handle); }

    bool Contains(const BattleSystem* system) const { return IndexOf(system) >= 0; }
    bool Contains(const Handle& handle) const { return IndexOf(handle) >= 0; }
    int IndexOf(const BattleSystem* system) const;
    int IndexOf(const Handle& handle) const;

    // Removes the first occurrence; false when there was none.
    bool Remove(const BattleSystem* system);
    bool Remove(const Handle& handle);
    void RemoveAt(int index) { _items.erase(_items.begin() + index); }
    void Clear() { _items.clear(); }

    // The cyclic check every detector and commander uses to spread work over physics steps:
    // cursor = (cursor + 1) modulo the current count, and that index is the one to examine. The
    // increment comes first, so a single entry is examined every time. Needs a non-empty list.
    int Advance(int& cursor) const
    {
        cursor = (cursor + 1) % Count();
        return cursor;
    }

    // A copy of the handles, for walks during which the list may change.
    std::vector<Handle> Snapshot() const { return _items; }

private:
    std::vector<Handle> _items;
};

} // namespace Velk::Battle
