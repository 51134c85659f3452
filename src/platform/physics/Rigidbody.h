#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <cstdint>
#include <vector>

class b2Body;

namespace Engine {

class Collider;
class PhysicsWorld;

// A Box2D body on its object: dynamic (kinematic when isKinematic), no gravity, moving in the sea
// plane. Colliders on the object and on children without a Rigidbody of their own are its
// fixtures. After each step the body writes x, z and the yaw back to its object (height and tilt
// stay); when code sets the object's position or rotation, the body is carried there before the
// next step, keeping its velocity.
//
// The body itself is made before the next step after the behaviour is enabled, and removed before
// the next step after it is disabled; until it exists, the values set here are kept and handed
// to it. Kinematic bodies follow Box2D's rule that only a dynamic body meets others, so a
// kinematic body's triggers do not meet static colliders.
class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    Vector3 velocity() const;
    // y is ignored: nothing moves out of the sea plane.
    void SetVelocity(const Vector3& v);
    // Turning speed about the up axis in radians per second, as y; x and z are always zero.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Linear damping.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    float mass() const { return mass_; }
    // Colliders give the shape of the mass, the Rigidbody its amount (triggers weigh nothing).
    void SetMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    // With lazy fixtures only the colliders that have something they could meet near them are
    // in Box2D; the others stay attached without a fixture. Queries find all of them, all of
    // them weigh, and an overlap begins as it would otherwise (a collider gets its fixture well
    // before anything reaches it). For a big body whose colliders mostly touch nothing, such as
    // a grown ship: Box2D moves every fixture of a moving body through its tree each step.
    bool lazyFixtures() const { return lazyFixtures_; }
    void SetLazyFixtures(bool value);

    // The body's world position, at the object's height.
    Vector3 position() const;
    // Carries the body to the point (y ignored) at once, keeping its velocity; overlaps there
    // begin in the next step.
    void MovePosition(const Vector3& position);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class FixtureGate;

    bool freezesPlaneAxis() const
    {
        return HasAny(constraints_, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    }

    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool lazyFixtures_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::FreezeRotation;
    // Held while there is no body; handed to it when it is made.
    b2Vec2 velocity_{0.0f, 0.0f};
    float angularVelocity_ = 0.0f;
    b2Vec2 pendingForce_{0.0f, 0.0f};

    // Owned by the world's bookkeeping.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int denseIndex_ = -1;
    bool dirty_ = false;
    bool massDirty_ = false;
    // Whether appliedMass_ is what the body's fixtures give now (false once a solid one changed).
    bool massKnown_ = false;
    b2MassData appliedMass_{};
    // In order of attachment; a removed collider leaves a null until the holes are half the list.
    std::vector<Collider*> attached_;
    std::size_t attachedHoles_ = 0;
    std::uint64_t cachedVersion_ = 0;
    // The object's belowVersion when its child colliders were last looked at.
    std::uint64_t seenBelow_ = 0;
    Vector3 cachedScale_;
    b2Vec2 lastPosition_{0.0f, 0.0f};
    float lastAngle_ = 0.0f;
    b2Vec2 preStepPosition_{0.0f, 0.0f};
    // Lazy fixtures: the attached colliders by the low x of their box in the body's frame, the
    // box round all of them and the widest of them, redone after attached colliders change.
    std::vector<Collider*> lazySorted_;
    bool lazyIndexDirty_ = true;
    b2Vec2 lazyLo_{0.0f, 0.0f}, lazyHi_{0.0f, 0.0f};
    float lazyWidest_ = 0.0f;
    // Every layer its colliders are on, as a mask: a query for none of them skips the body.
    std::uint32_t lazyCategories_ = 0;
};

} // namespace Engine
