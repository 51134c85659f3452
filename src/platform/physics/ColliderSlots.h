#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

// Handles that Box2D fixtures carry in their user data instead of pointers: an index into this
// table plus the generation of the slot. A handle to a collider that has gone resolves to null,
// even after its slot was reused, so a buffered contact can never reach freed memory.
class ColliderSlots {
public:
    using Handle = std::uintptr_t;
    static constexpr Handle kNone = 0;

    Handle Add(Collider& collider);
    void Remove(Handle handle);
    Collider* Resolve(Handle handle) const;

    // Every live collider (the world clears their back-links when it goes first).
    template <class Fn>
    void ForEach(Fn fn) const
    {
        for (const Slot& s : slots_)
            if (s.collider != nullptr) fn(*s.collider);
    }

private:
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t IndexOf(Handle h) { return static_cast<std::uint32_t>(h & 0xFFFFFFFFu) - 1u; }
    static std::uint32_t GenerationOf(Handle h) { return static_cast<std::uint32_t>(h >> 32); }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace Engine
