#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderSlots.h"
#include "platform/physics/PlaneFrame.h"

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Shape;
class b2PolygonShape;
class b2CircleShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// A collision shape in the sea plane. It becomes a fixture of the body of the nearest active
// Rigidbody on its object or an ancestor (child colliders make compound bodies, offset by their
// pose relative to the body's object), or of a static body of its own when there is none.
//
// Changes never touch Box2D at once: re-parenting, activation, `enabled`, `isTrigger` and layer
// changes ask for a rebuild, size and centre changes for a reshape, and the world applies both
// before the next step (or query). A rebuilt fixture is new to Box2D, so overlaps it already had
// begin again and trigger callbacks fire once more; the game relies on that when a raft is
// re-parented onto a ship. A reshape keeps the fixture and its existing overlaps.
//
// Colliders on layers 16..31 are left out of physics with an error: Box2D filters have 16 bits.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // A shape-only collider stays out of the physics world: no fixture, no queries find it, no
    // overlap callbacks. Its shape is still there for bounds() and Physics::Overlaps, for code
    // that tests a few shapes itself rather than keep many fixtures moving with a body.
    bool shapeOnly() const { return shapeOnly_; }
    void SetShapeOnly(bool value);

    // Walled in: the game knows this collider to be closed in by the other colliders of its
    // body, so that a collider of another body reaches it only past them. Two walled-in colliders
    // of different bodies never meet (checked when Box2D would make their contact, so one already
    // made stays until it ends; the lazy fixtures' gate makes no fixture for such a pair alone).
    // Everything else meets it as before.
    bool walledIn() const { return walledIn_; }
    void SetWalledIn(bool value) { walledIn_ = value; }

    // World-space box around the shape: the footprint in x and z (turned by the object's yaw),
    // and in y the object's height with the shape's own thickness. Empty (all zero) while the
    // collider is disabled or its object inactive, as nothing of it is in the world then.
    Bounds bounds() const;

    // The Rigidbody whose body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Also called when the object's layer changes; both need new filters or a new body.
    void OnTransformParentChanged() override;

protected:
    // The shape as the world sees it: a box or a circle in the plane, centred on `center`.
    struct PlaneShape {
        bool circle = false;
        Vector3 center;
        float angle = 0.0f;  // body angle of the box (see PlaneFrame)
        float halfX = 0.0f;  // box half sizes along its own x and z
        float halfZ = 0.0f;
        float radius = 0.0f; // circle
        float halfHeight = 0.0f;
    };
    virtual PlaneShape planeShape() const = 0;

    // Subclasses call this when their size or centre changed.
    void RequestReshape();

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend class FixtureGate;

    // Fills the Box2D shape for this collider in the given body frame; returns the one it filled.
    const b2Shape* MakeShape(const PlaneFrame& frame, b2PolygonShape& poly, b2CircleShape& circle) const;
    // Rewrites the shape of the existing fixture in place.
    void UpdateShape(const PlaneFrame& frame);

    bool isTrigger_ = false;
    bool shapeOnly_ = false;
    bool walledIn_ = false;

    // Owned by the world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    ColliderSlots::Handle handle_ = ColliderSlots::kNone;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;     // the static body when there is no Rigidbody
    Rigidbody* rigidbody_ = nullptr; // the Rigidbody whose body holds the fixture
    std::uint8_t dirty_ = 0;
    int staticIndex_ = -1;          // in the world's static list
    int offsetIndex_ = -1;          // in the world's list of child colliders of bodies
    int attachedIndex_ = -1;        // in its body's list of colliders
    int dirtyIndex_ = -1;           // in the world's list of colliders to apply, while dirty
    bool boxStale_ = false;         // reshaped on its body; its broad-phase box waits for the flush
    std::uint64_t cachedVersion_ = 0;
    const Transform* branch_ = nullptr; // on a body's child: the body's child it hangs from
    std::uint64_t cachedBranch_ = 0;    // that branch's stamp when cachedVersion_ was read
    Vector3 cachedScale_;
    // On a body with lazy fixtures: attached, but without a Box2D fixture for now (every other
    // collider on a body has its fixture).
    bool lazyOff() const { return rigidbody_ != nullptr && fixture_ == nullptr; }
    // On such a body, the shape's box in the body's frame, and the last gate pass that found something
    // near enough to make the fixture (near) or to keep it (keep).
    b2Vec2 lazyLo_{0.0f, 0.0f}, lazyHi_{0.0f, 0.0f};
    std::uint32_t nearPass_ = 0, keepPass_ = 0;
};

} // namespace Engine
