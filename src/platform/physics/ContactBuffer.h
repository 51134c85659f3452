#pragma once

#include "platform/physics/ColliderSlots.h"

#include <box2d/b2_world_callbacks.h>

#include <vector>

namespace Engine {

// Records the trigger overlaps that begin during a Box2D step. It runs inside b2World::Step, so
// it only stores the two colliders' handles; the world delivers them after the step.
// Two solid colliders that begin to touch are recorded apart, for OnCollisionEnter.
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
    // The same for solid touches; `trigger` is then Box2D's fixture A.
    void TakeTouchesInto(std::vector<Begun>& out)
    {
        out.clear();
        out.swap(touched_);
    }
    bool empty() const { return begun_.empty() && touched_.empty(); }

private:
    std::vector<Begun> begun_;
    std::vector<Begun> touched_;
};

} // namespace Engine
