#pragma once

#include "platform/math/Vector3.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Velk::Core {

class IPlacable;

// One placement slot of a raft. Rafts keep their slots in a fixed array once authored, so an
// occupant may keep a pointer to its container.
class Container {
public:
    // From the raft's centre, in the ship's local frame.
    Engine::Vector3 Offeset;
    // Not owned; set and cleared by the occupant itself.
    IPlacable* Placable = nullptr;

    Container() = default;
    explicit Container(const Engine::Vector3& offeset) : Offeset(offeset) {}

    bool IsEmpty() const { return Placable == nullptr; }

    // Puts `placable` here, at `position` + Offeset, unless the slot is taken (false).
    bool TryPlaceTo(IPlacable* placable, const Engine::Vector3& position);

    // Authored as {"Offeset": [x, y, z]}; the occupant is never stored.
    static const Engine::RecordFields<Container>& Fields();
};

} // namespace Velk::Core
