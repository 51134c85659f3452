/*
 * Keeps a Rigidbody's motion values and passes them to its Box2D body when there is one. The
 * velocity accessors choose between the live body and the stored fields, mapping world z to Box2D
 * y and negating spin. Changes that need a body or fixtures made again are only requested from the
 * world, which carries them out when it syncs. Those requests are skipped while world_ is null, so
 * Awake registers the component first.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>

namespace Engine {

Rigidbody::~Rigidbody()
{
    if (world_ != nullptr) world_->Unregister(*this);
}

void Rigidbody::Awake() { gameObject()->scene().physics().Register(*this); }

void Rigidbody::OnEnable()
{
    if (world_ != nullptr) world_->MarkDirty(*this);
}

void Rigidbody::OnDisable()
{
    if (world_ != nullptr) world_->MarkDirty(*this);
}

Vector3 Rigidbody::velocity() const
{
    const b2Vec2 v = body_ != nullptr ? body_->GetLinearVelocity() : velocity_;
    return {v.x, 0.0f, v.y};
}

void Rigidbody::SetVelocity(const Vector3& v)
{
    const b2Vec2 plane(v.x, v.z);
    if (body_ != nullptr) body_->SetLinearVelocity(plane);
    else velocity_ = plane;
}

Vector3 Rigidbody::angularVelocity() const
{
    const float w = body_ != nullptr ? body_->GetAngularVelocity() : angularVelocity_;
    return {0.0f, -w, 0.0f};
}

void Rigidbody::SetAngularVelocity(const Vector3& w)
{
    // Box2D would still turn a fixed-rotation body that is given a spin directly.
    const float spin = HasAny(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : -w.y;
    if (body_ != nullptr) body_->SetAngularVelocity(spin);
    else angularVelocity_ = spin;
}

void Rigidbody::SetDrag(float value)
{
    // Damping is stored here even when the body takes it too, so drag() can answer without a body;
    // a velocity is written to just one of the two places.
    drag_ = value;
    if (body_ != nullptr) body_->SetLinearDamping(value);
}

void Rigidbody::SetAngularDrag(float value)
{
    angularDrag_ = value;
    if (body_ != nullptr) body_->SetAngularDamping(value);
}

void Rigidbody::SetMass(float value)
{
    // Written as a negated test so that NaN is refused too; the impulse branch of AddForce divides
    // by mass_.
    if (!(value > 0.0f)) {
        const std::string who = gameObject() != nullptr ? gameObject()->name : std::string("?");
        Debug::LogError("Rigidbody on '" + who + "': mass must be above zero, got " + std::to_string(value) +
                        "; it keeps " + std::to_string(mass_));
        return;
    }
    mass_ = value;
    if (world_ != nullptr && body_ != nullptr) world_->MarkMassChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value)
{
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (world_ != nullptr) world_->MarkDirty(*this);
}

void Rigidbody::SetLazyFixtures(bool value)
{
    if (lazyFixtures_ == value) return;
    lazyFixtures_ = value;
    if (world_ != nullptr) world_->RebuildAttached(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value)
{
    constraints_ = value;
    const bool fixed = HasAny(value, RigidbodyConstraints::FreezeRotationY);
    if (fixed) angularVelocity_ = 0.0f;
    if (body_ != nullptr && body_->IsFixedRotation() != fixed) {
        // Box2D recomputes the mass from the fixtures here, so the world has to redo it
        // afterwards.
        body_->SetFixedRotation(fixed);
        world_->MarkMassChanged(*this);
    }
}

Vector3 Rigidbody::position() const
{
    const Vector3 p = transform()->position();
    if (body_ == nullptr) return p;
    // x and z come from the body, so a MovePosition shows here before the object's transform has
    // followed.
    const b2Vec2 b = body_->GetPosition();
    return {b.x, p.y, b.y};
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (body_ != nullptr) {
        body_->SetTransform(b2Vec2(position.x, position.z), body_->GetAngle());
        return;
    }
    Transform* t = transform();
    t->SetPosition({position.x, t->position().y, position.z});
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    // Forces move only what the simulation moves; a kinematic body goes where it is told.
    if (isKinematic_) return;
    b2Vec2 f(force.x, force.z);
    switch (mode) {
    case ForceMode::Acceleration:
        // Force is mass times acceleration, so the next case can apply it: mass 2 and acceleration
        // 3 give force 6.
        f *= mass_;
        [[fallthrough]];
    case ForceMode::Force:
        if (body_ != nullptr) body_->ApplyForceToCenter(f, true);
        else pendingForce_ += f;
        break;
    case ForceMode::Impulse:
        if (body_ != nullptr) body_->ApplyLinearImpulseToCenter(f, true);
        else velocity_ += (1.0f / mass_) * f;
        break;
    case ForceMode::VelocityChange:
        // Scaling by the mass the body has now, which can lag behind mass_, cancels Box2D's own
        // division: body mass 4 and a change of 3 give impulse 12, so the velocity rises by 3.
        if (body_ != nullptr) body_->ApplyLinearImpulseToCenter(body_->GetMass() * f, true);
        else velocity_ += f;
        break;
    }
}

} // namespace Engine
