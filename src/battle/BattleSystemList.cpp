/*
 * Adds, finds and removes weakly held battle systems. A search by pointer matches only systems
 * that still exist, while a search by handle compares ownership and so also finds an entry whose
 * system is destroyed.
 */
#include "battle/BattleSystemList.h"

#include "battle/BattleSystem.h"

namespace Velk::Battle {

namespace {
// Neither handle ordering before the other means both share one owner. This works without lock(),
// so it holds for expired handles too; two empty handles also count as equal.
bool SameOwner(const std::weak_ptr<BattleSystem>& a, const std::weak_ptr<BattleSystem>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

void BattleSystemList::Add(BattleSystem* system)
{
    _items.push_back(system != nullptr ? system->weak_from_this() : Handle());
}

int BattleSystemList::IndexOf(const BattleSystem* system) const
{
    // Gone entries lock to null, so without this test a null argument would match the first of
    // them.
    if (system == nullptr) return -1;
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].lock().get() == system) return static_cast<int>(i);
    return -1;
}

int BattleSystemList::IndexOf(const Handle& handle) const
{
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (SameOwner(_items[i], handle)) return static_cast<int>(i);
    return -1;
}

bool BattleSystemList::Remove(const BattleSystem* system)
{
    const int index = IndexOf(system);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

bool BattleSystemList::Remove(const Handle& handle)
{
    const int index = IndexOf(handle);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}

} // namespace Velk::Battle
