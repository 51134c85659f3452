#pragma once

#include "platform/physics/ColliderSlots.h"
#include "platform/physics/ContactBuffer.h"
#include "platform/physics/FixtureGate.h"
#include "platform/physics/PlaneFrame.h"

#include <box2d/b2_world.h>

#include <cstdint>
#include <vector>

class b2Shape;

namespace Engine {

class Collider;
class Rigidbody;
class Scene;

// The scene's Box2D world. The frame loop calls Step once per fixed step and then
// DeliverContacts, which hands buffered trigger overlaps to the behaviours.
//
// Box2D is only changed from SyncTransforms, which runs first in every Step (and before every
// query): it makes and removes bodies, rebuilds and reshapes fixtures that components asked for,
// carries static bodies along with objects moved by code and teleports dynamic bodies whose
// objects were moved by code. Nothing else creates or destroys Box2D bodies or fixtures, so
// callbacks (including OnTriggerEnter) may re-parent, activate and destroy freely; except that a
// component being released takes its own fixture or body with it, which happens in the
// end-of-frame sweep, never inside a step.
class PhysicsWorld {
public:
    // One world per scene; the scene is not needed beyond knowing the world is its own.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    void DeliverContacts();
    void SyncTransforms();

    // Calls sink(context, hit) for each collider whose shape overlaps `shape` placed at `xf`, on a
    // layer of `layerMask`, triggers included when asked; stops when sink returns false.
    // Exact: the shapes are tested against each other, not only their boxes.
    using OverlapSink = bool (*)(void* context, Collider& hit);
    void Overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, bool hitTriggers, OverlapSink sink,
                 void* context);

    // Used by Collider and Rigidbody.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    enum DirtyBits : std::uint8_t {
        // Take the fixture down and make it again (new overlaps begin).
        DirtyRebuild = 1,
        // Find the body again; rebuild only when it changed.
        DirtyResolve = 2,
        // Same fixture, new shape.
        DirtyReshape = 4,
    };
    void MarkDirty(Collider& c, std::uint8_t bits);
    void MarkDirty(Rigidbody& rb);
    // The body's mass or its fixtures' shapes changed: mass and broad-phase boxes are redone.
    // With `solidChanged` false only fixtures that weigh nothing changed (a crew member walking
    // on a ship), so the mass already worked out for the body still holds.
    void MarkMassChanged(Rigidbody& rb, bool solidChanged = true);
    // Every collider attached to the body is made again (its body took up or dropped lazy fixtures).
    void RebuildAttached(Rigidbody& rb);
    Collider* Resolve(ColliderSlots::Handle h) const { return slots_.Resolve(h); }

    b2World& box2d() { return world_; }
    std::size_t dynamicBodyCount() const { return bodies_.size(); }
    std::size_t staticBodyCount() const { return statics_.size(); }

    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

private:
    void Refilter();
    void ApplyBodyChanges();
    void ApplyColliderChanges();
    void FollowMovedObjects();
    void FollowOffset(Collider& c);
    void WriteBack();

    void CreateBody(Rigidbody& rb);
    void DestroyBody(Rigidbody& rb);
    void CreateFixture(Collider& c, Rigidbody* rb);
    void RemoveFixture(Collider& c);
    void Detach(Rigidbody& rb, Collider& c);
    void Reshape(Collider& c);
    void ApplyMass(Rigidbody& rb);
    void ApplyLazyMass(Rigidbody& rb);
    void FlushTouchedBodies();
    // Gives the colliders of lazy bodies that have something near a fixture, takes it from
    // those with nothing near any more.
    void GateLazyFixtures();
    b2Fixture* MakeFixture(Collider& c, b2Body& body, const PlaneFrame& frame);
    void RefreshBox(b2Fixture& f);
    b2ContactManager& contactManager();
    Rigidbody* FindRigidbody(const Collider& c) const;
    PlaneFrame BodyFrame(const Collider& c) const;
    std::uint64_t OffsetVersion(const Collider& c) const;
    // Calls OnTriggerEnter (or, with `touch`, OnCollisionEnter) on self's behaviours.
    void Deliver(Collider& self, Collider& other, bool touch);
    bool Reachable(ColliderSlots::Handle h, Collider*& out) const;

    void AddStatic(Collider& c);
    void RemoveStatic(Collider& c);
    void AddOffset(Collider& c);
    void RemoveOffset(Collider& c);

    // The layer matrix as Box2D applies it, no sensor pairs when triggers do not meet triggers,
    // and no pairs of walled-in colliders: a pair turned down here never becomes a contact, so
    // overlapping ships carry only the contacts that can push them apart or tell a trigger about
    // a solid collider.
    struct PairFilter final : b2ContactFilter {
        const ColliderSlots* slots = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    b2World world_;
    PairFilter filter_;
    ContactBuffer contacts_;
    FixtureGate gate_;
    ColliderSlots slots_;
    std::uint64_t matrixVersion_;

    std::vector<Rigidbody*> bodies_;   // dense: every Rigidbody that has a body
    std::vector<Collider*> statics_;   // colliders with a static body of their own
    std::vector<Collider*> offsets_;   // colliders on a body of an ancestor's Rigidbody
    std::vector<Rigidbody*> dirtyBodies_, bodyScratch_;
    std::vector<Collider*> dirtyColliders_, colliderScratch_;
    std::vector<Rigidbody*> touchedBodies_;
    std::vector<ColliderSlots::Handle> staleBoxes_; // reshaped fixtures on bodies, in reshape order
    std::vector<ContactBuffer::Begun> delivering_;
    bool inStep_ = false;
};

} // namespace Engine
