/*
 * Hands out generation-stamped handles for colliders and turns them back into pointers, reusing
 * the most recently freed slot first.
 */
#include "platform/physics/ColliderSlots.h"

#include "platform/core/Assert.h"

namespace Engine {

static_assert(sizeof(ColliderSlots::Handle) >= 8, "collider handles pack a 32-bit index and generation");

// The first collider gets slot 0 at generation 1, so its handle is 0x100000001; once it is
// removed, the next one reuses slot 0 as 0x200000001.
ColliderSlots::Handle ColliderSlots::Add(Collider& collider)
{
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.collider = &collider;
    // Index + 1 keeps every live handle non-zero, so zero user data never resolves.
    return (static_cast<Handle>(s.generation) << 32) | (static_cast<Handle>(index) + 1u);
}

void ColliderSlots::Remove(Handle handle)
{
    if (handle == kNone) return;
    const std::uint32_t index = IndexOf(handle);
    FLOTSAM_ASSERT(index < slots_.size() && slots_[index].generation == GenerationOf(handle),
                   "collider handle removed twice or never added");
    Slot& s = slots_[index];
    s.collider = nullptr;
    // The new generation makes the removed handle stale before the slot is reused; on wrapping it
    // skips 0, so no slot has generation zero.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
}

Collider* ColliderSlots::Resolve(Handle handle) const
{
    if (handle == kNone) return nullptr;
    const std::uint32_t index = IndexOf(handle);
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == GenerationOf(handle) ? s.collider : nullptr;
}

} // namespace Engine
