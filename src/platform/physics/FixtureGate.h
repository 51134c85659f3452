#pragma once

#include "platform/physics/Collider.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <utility>
#include <vector>

class b2Shape;
class b2World;

namespace Engine {

class Rigidbody;

// Decides, once per fixed step, which colliders of bodies with lazy fixtures need a Box2D
// fixture: those with something they could meet (the layer matrix and the trigger rule allow
// the pair) within kNear of their box get one, and keep it until nothing is within kKeep. The
// rest stay attached to their body without a fixture; Overlap finds them for queries.
//
// A ship sails at a few units a second, a tenth of a unit a step, so a fixture is made many
// steps before anything can reach its shape, and an overlap begins in the step it would have
// begun in with every fixture made.
class FixtureGate {
public:
    static constexpr float kNear = 1.5f;
    static constexpr float kKeep = 3.0f;

    // Marks, for this pass, the colliders of the lazy bodies among `bodies` that want a fixture
    // (near) or may keep theirs (keep). Read the marks with Wants and Keeps until the next pass.
    void Pass(const std::vector<Rigidbody*>& bodies, b2World& world);
    // The lazy bodies of the last pass, each with its attached colliders looked at.
    const std::vector<Rigidbody*>& lazyBodies() const { return lazy_; }
    // Read for every attached collider of every lazy body each step, so inline.
    bool Wants(const Collider& c) const { return c.nearPass_ == pass_; }
    bool Keeps(const Collider& c) const { return c.keepPass_ == pass_; }

    // Calls sink(context, hit) for each collider without a fixture on a lazy body among `bodies`
    // whose shape overlaps `shape` at `xf` (its box `box`), with the query's layer mask and
    // trigger rule; false once sink asked to stop.
    using Sink = bool (*)(void* context, Collider& hit);
    static bool Overlap(const std::vector<Rigidbody*>& bodies, const b2Shape& shape, const b2Transform& xf,
                        const b2AABB& box, std::uint32_t layerMask, bool hitTriggers, Sink sink, void* context);

    // The collider's box in its body's frame, kept for the gate and for queries.
    static void Measure(Collider& c);

private:
    struct Meeting {
        std::uint16_t category;
        std::uint16_t mask;
        bool sensor;
        bool walledIn;
    };

    static void Reindex(Rigidbody& rb);
    // Marks rb's colliders that could meet `who` within the margins of `box` (in the body's
    // frame); returns whether any was within kNear and within kKeep.
    std::pair<bool, bool> MarkAround(Rigidbody& rb, const b2AABB& box, const Meeting& who) const;
    void MarkPair(Rigidbody& a, Rigidbody& b, const b2AABB& aKeepBox) const;

    std::uint32_t pass_ = 0;
    std::vector<Rigidbody*> lazy_;
    std::vector<b2AABB> keepBoxes_;
};

} // namespace Engine
