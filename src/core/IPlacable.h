#pragma once

namespace Engine {
struct Vector3;
}

namespace Velk::Core {

class Container;

// Something that stands in a raft's placement slot (a crew unit). The setter of
// CurrentContainer is where the occupant records itself in the container's Placable, and it
// clears that again when it leaves or dies: containers never own their occupants.
class IPlacable {
public:
    virtual ~IPlacable() = default;
    // `place` is in the ship's local frame.
    virtual void MoveTo(const Engine::Vector3& place) = 0;
    virtual Container* CurrentContainer() const = 0;
    virtual void SetCurrentContainer(Container* container) = 0;
};

} // namespace Velk::Core
