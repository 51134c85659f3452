#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Box2D needs a finite box with some area; a zero-sized shape becomes a speck of a millimetre.
// The test is written so that NaN (a zero scale times an infinite one) lands on the speck too,
// and an overflowing size stops at a size the solver still handles.
constexpr float kMinHalfSize = 0.001f;
constexpr float kMaxHalfSize = 100000.0f;
float HalfExtent(float half) { return half >= kMinHalfSize ? std::min(half, kMaxHalfSize) : kMinHalfSize; }
} // namespace

Collider::~Collider()
{
    if (world_ != nullptr) world_->Unregister(*this);
}

void Collider::Awake()
{
    gameObject()->scene().physics().Register(*this);
}

void Collider::OnEnable()
{
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyRebuild);
}

void Collider::OnDisable()
{
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyRebuild);
}

void Collider::OnTransformParentChanged()
{
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyRebuild);
}

void Collider::SetIsTrigger(bool value)
{
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyRebuild);
}

void Collider::SetShapeOnly(bool value)
{
    if (shapeOnly_ == value) return;
    shapeOnly_ = value;
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyRebuild);
}

void Collider::RequestReshape()
{
    if (world_ != nullptr) world_->MarkDirty(*this, PhysicsWorld::DirtyReshape);
}

Rigidbody* Collider::attachedRigidbody() const
{
    if (world_ != nullptr && dirty_ == 0) return rigidbody_;
    // Not settled into the world yet: answer what the next step will make of it.
    if (!isActiveAndEnabled()) return nullptr;
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb != nullptr && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const
{
    if (!isActiveAndEnabled()) return Bounds();
    const PlaneShape s = planeShape();
    float ex = s.radius;
    float ez = s.radius;
    if (!s.circle) {
        const float c = std::fabs(std::cos(s.angle));
        const float n = std::fabs(std::sin(s.angle));
        ex = c * s.halfX + n * s.halfZ;
        ez = n * s.halfX + c * s.halfZ;
    }
    return Bounds(s.center, {2.0f * ex, 2.0f * s.halfHeight, 2.0f * ez});
}

const b2Shape* Collider::MakeShape(const PlaneFrame& frame, b2PolygonShape& poly, b2CircleShape& circle) const
{
    const PlaneShape s = planeShape();
    const b2Vec2 local = frame.ToLocal(PlaneFrame::ToPlane(s.center));
    if (s.circle) {
        circle.m_p = local;
        circle.m_radius = HalfExtent(s.radius);
        return &circle;
    }
    poly.SetAsBox(HalfExtent(s.halfX), HalfExtent(s.halfZ), local, s.angle - frame.angle);
    return &poly;
}

void Collider::UpdateShape(const PlaneFrame& frame)
{
    b2Shape* shape = fixture_->GetShape();
    b2PolygonShape poly;
    b2CircleShape circle;
    const b2Shape* made = MakeShape(frame, poly, circle);
    // A collider's kind never changes, so the fixture's shape is always of the kind just made.
    if (shape->GetType() == b2Shape::e_circle && made == &circle) *static_cast<b2CircleShape*>(shape) = circle;
    else if (shape->GetType() == b2Shape::e_polygon && made == &poly) *static_cast<b2PolygonShape*>(shape) = poly;
}

} // namespace Engine
