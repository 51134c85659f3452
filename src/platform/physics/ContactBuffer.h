#pragma once

#include "platform/physics/ColliderSlots.h"

#include <box2d/b2_world_callbacks.h>

#include <vector>

namespace Engine {

// Records the trigger overlaps that begin during a Box2D step. It runs inside b2World::Step, so
// it only stores the two colliders' handles; the world delivers them after the step.
// Overlaps between two solid colliders are not recorded (the game reacts to triggers only).
class ContactBuffer final : public b2ContactListener {
public:
    struct Begun {
        // The trigger side first; with two triggers, Box2D's fixture A.
        ColliderSlots::Handle trigger;
        ColliderSlots::Handle other;
    };

    void BeginContact(b2Contact* contact) override;

    // Hands the recorded overlaps to `out` (cleared first) and starts a new record; both keep
    // their capacity, so steady play allocates nothing here.
    void TakeInto(std::vector<Begun>& out)
    {
        out.clear();
        out.swap(begun_);
    }
    bool empty() const { return begun_.empty(); }

private:
    std::vector<Begun> begun_;
};

} // namespace Engine
