#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Assert.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace Engine {

namespace {

b2Filter FilterFor(int layer)
{
    b2Filter f;
    f.categoryBits = static_cast<std::uint16_t>(1u << layer);
    f.maskBits = PhysicsSettings::CollisionMask(layer);
    f.groupIndex = 0;
    return f;
}

static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0,
              "RefreshBox finds a fixture's proxy from the address of its box");

// Renewed whenever the transform or anything below it changes.
std::uint64_t BranchStamp(const Transform& t) { return std::max(t.version(), t.belowVersion()); }

template <class T>
void SwapRemove(std::vector<T*>& list, int& index, int T::* field)
{
    const auto i = static_cast<std::size_t>(index);
    T* last = list.back();
    list[i] = last;
    last->*field = index;
    list.pop_back();
    index = -1;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene&) : world_(b2Vec2(0.0f, 0.0f)), matrixVersion_(PhysicsSettings::matrixVersion())
{
    world_.SetContactListener(&contacts_);
    filter_.slots = &slots_;
    world_.SetContactFilter(&filter_);
    // Box2D skips the contacts of sleeping bodies, but a ship lying still must still notice a
    // castaway or a raft that code moves into it.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld()
{
    // The scene releases every object before its world; should a component still be around,
    // it must not reach back into a world that is gone (Box2D frees the bodies itself).
    slots_.ForEach([](Collider& c) {
        c.world_ = nullptr;
        c.fixture_ = nullptr;
        c.ownBody_ = nullptr;
        c.rigidbody_ = nullptr;
    });
    for (Rigidbody* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (Rigidbody* rb : dirtyBodies_) rb->world_ = nullptr;
}

bool PhysicsWorld::PairFilter::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    if (a->IsSensor() && b->IsSensor() && !PhysicsSettings::triggersMeetTriggers()) return false;
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    const Collider* ca = slots->Resolve(a->GetUserData().pointer);
    const Collider* cb = slots->Resolve(b->GetUserData().pointer);
    return ca == nullptr || cb == nullptr || !ca->walledIn() || !cb->walledIn();
}

// ---- the step ----

void PhysicsWorld::Step(float dt)
{
    SyncTransforms();
    GateLazyFixtures();
    inStep_ = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    WriteBack();
}

void PhysicsWorld::SyncTransforms()
{
    FLOTSAM_ASSERT(!inStep_ && !world_.IsLocked(), "physics changes are applied between steps, never inside one");
    if (matrixVersion_ != PhysicsSettings::matrixVersion()) Refilter();
    ApplyBodyChanges();
    ApplyColliderChanges();
    FollowMovedObjects();
    FlushTouchedBodies();
}

void PhysicsWorld::Refilter()
{
    matrixVersion_ = PhysicsSettings::matrixVersion();
    for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
            if (Collider* c = slots_.Resolve(f->GetUserData().pointer)) f->SetFilterData(FilterFor(c->gameObject()->layer()));
        // Makes Box2D look for the pairs the new filters allow at the start of the next step
        // rather than at its end.
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
}

void PhysicsWorld::ApplyBodyChanges()
{
    if (dirtyBodies_.empty()) return;
    bodyScratch_.clear();
    bodyScratch_.swap(dirtyBodies_);
    for (Rigidbody* rb : bodyScratch_) {
        rb->dirty_ = false;
        const bool wanted = rb->isActiveAndEnabled();
        if (wanted && rb->body_ == nullptr) {
            CreateBody(*rb);
        } else if (!wanted && rb->body_ != nullptr) {
            DestroyBody(*rb);
        } else if (rb->body_ != nullptr) {
            // Changing the type drops the body's contacts, so it waits for here like a rebuild.
            const b2BodyType type = rb->isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
            if (rb->body_->GetType() != type) {
                rb->body_->SetType(type);
                MarkMassChanged(*rb);
            }
        }
    }
    bodyScratch_.clear();
}

void PhysicsWorld::ApplyColliderChanges()
{
    if (dirtyColliders_.empty()) return;
    colliderScratch_.clear();
    colliderScratch_.swap(dirtyColliders_);
    for (Collider* c : colliderScratch_) {
        if (c == nullptr) continue; // released while waiting
        const std::uint8_t bits = c->dirty_;
        c->dirty_ = 0;
        if (!c->isActiveAndEnabled() || c->shapeOnly_) {
            RemoveFixture(*c);
            continue;
        }
        const int layer = c->gameObject()->layer();
        if (!PhysicsSettings::IsPhysicsLayer(layer)) {
            RemoveFixture(*c);
            Debug::LogError(std::string(c->TypeName()) + " on '" + c->gameObject()->name + "' is on layer " +
                            std::to_string(layer) +
                            ", but physics layers are 0..15 (Box2D filters have 16 bits); it stays out of "
                            "physics until its object is put on one of them");
            continue;
        }
        Rigidbody* rb = FindRigidbody(*c);
        const bool placed = c->fixture_ != nullptr || c->rigidbody_ != nullptr;
        if ((bits & DirtyRebuild) != 0 || !placed || rb != c->rigidbody_) {
            RemoveFixture(*c);
            CreateFixture(*c, rb);
        } else if ((bits & DirtyReshape) != 0) {
            Reshape(*c);
        }
    }
    colliderScratch_.clear();
}

void PhysicsWorld::FollowMovedObjects()
{
    for (Rigidbody* rb : bodies_) {
        Transform* t = rb->transform();
        // Only a body with something moved below it has child colliders to look at; most ships
        // have none on most steps, and looking at every child collider of a big sea is slow.
        if (const std::uint64_t below = t->belowVersion(); below != rb->seenBelow_) {
            rb->seenBelow_ = below;
            for (Collider* c : rb->attached_)
                if (c != nullptr && c->offsetIndex_ >= 0) FollowOffset(*c);
        }
        const std::uint64_t v = t->chainVersion();
        if (v != rb->cachedVersion_) {
            rb->cachedVersion_ = v;
            const PlaneFrame f = PlaneFrame::Of(*t);
            if (f.p != rb->lastPosition_ || f.angle != rb->lastAngle_) {
                rb->body_->SetTransform(f.p, f.angle);
                rb->lastPosition_ = f.p;
                rb->lastAngle_ = f.angle;
            }
            const Vector3 scale = t->lossyScale();
            if (scale != rb->cachedScale_) {
                rb->cachedScale_ = scale;
                // A scaled body object scales every fixture on it, children's offsets included.
                for (Collider* c : rb->attached_)
                    if (c != nullptr) Reshape(*c);
            }
        }
        if (rb->freezesPlaneAxis()) {
            b2Vec2 vel = rb->body_->GetLinearVelocity();
            if (HasAny(rb->constraints_, RigidbodyConstraints::FreezePositionX)) vel.x = 0.0f;
            if (HasAny(rb->constraints_, RigidbodyConstraints::FreezePositionZ)) vel.y = 0.0f;
            rb->body_->SetLinearVelocity(vel);
            rb->preStepPosition_ = rb->body_->GetPosition();
        }
    }
    for (Collider* c : statics_) {
        Transform* t = c->transform();
        const std::uint64_t v = t->chainVersion();
        if (v == c->cachedVersion_) continue;
        c->cachedVersion_ = v;
        const PlaneFrame f = PlaneFrame::Of(*t);
        if (f.p != c->ownBody_->GetPosition() || f.angle != c->ownBody_->GetAngle()) c->ownBody_->SetTransform(f.p, f.angle);
        if (t->lossyScale() != c->cachedScale_) Reshape(*c);
    }
}

void PhysicsWorld::FollowOffset(Collider& c)
{
    // A walking crew member moves nothing below the rafts beside it: the branch of the body's
    // tree that holds the collider tells whether the walk up the chain is needed at all.
    const std::uint64_t branch = BranchStamp(*c.branch_);
    if (branch == c.cachedBranch_) return;
    c.cachedBranch_ = branch;
    const std::uint64_t v = OffsetVersion(c);
    if (v == c.cachedVersion_) return;
    c.cachedVersion_ = v;
    Reshape(c);
}

void PhysicsWorld::WriteBack()
{
    for (Rigidbody* rb : bodies_) {
        b2Body* body = rb->body_;
        b2Vec2 p = body->GetPosition();
        const float a = body->GetAngle();
        if (rb->freezesPlaneAxis()) {
            // Box2D has no per-axis lock; contacts may still have pushed a frozen axis, so undo it.
            b2Vec2 held = p;
            if (HasAny(rb->constraints_, RigidbodyConstraints::FreezePositionX)) held.x = rb->preStepPosition_.x;
            if (HasAny(rb->constraints_, RigidbodyConstraints::FreezePositionZ)) held.y = rb->preStepPosition_.y;
            if (held != p) {
                body->SetTransform(held, a);
                p = held;
            }
        }
        if (p == rb->lastPosition_ && a == rb->lastAngle_) continue;
        Transform* t = rb->transform();
        t->SetPosition({p.x, t->position().y, p.y});
        if (a != rb->lastAngle_) t->SetRotation(PlaneFrame::WithAngle(t->rotation(), a));
        rb->lastPosition_ = p;
        rb->lastAngle_ = a;
        rb->cachedVersion_ = t->chainVersion();
    }
}

// ---- trigger delivery ----

void PhysicsWorld::DeliverContacts()
{
    if (contacts_.empty()) return;
    // Trigger overlaps first, then solid touches, each in the order Box2D began them.
    for (const bool touch : {false, true}) {
        if (touch) contacts_.TakeTouchesInto(delivering_);
        else contacts_.TakeInto(delivering_);
        for (const ContactBuffer::Begun& b : delivering_) {
            // Earlier callbacks may have disabled, deactivated or (at the sweep) released either side.
            Collider* trigger = nullptr;
            Collider* other = nullptr;
            if (!Reachable(b.trigger, trigger) || !Reachable(b.other, other)) continue;
            Deliver(*trigger, *other, touch);
            if (!Reachable(b.trigger, trigger) || !Reachable(b.other, other)) continue;
            Deliver(*other, *trigger, touch);
        }
        delivering_.clear();
    }
}

bool PhysicsWorld::Reachable(ColliderSlots::Handle h, Collider*& out) const
{
    out = slots_.Resolve(h);
    return out != nullptr && out->isActiveAndEnabled();
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, bool touch)
{
    const auto& comps = self.gameObject()->components();
    const std::uint8_t hook = touch ? HookCollision : HookTrigger;
    // Components added by a callback wait for the next overlap; none are removed before the sweep.
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* b = ComponentCast<Behaviour>(comps[i].get());
        if (b == nullptr || (b->hooks() & hook) == 0 || !b->isActiveAndEnabled()) continue;
        try {
            if (touch) b->OnCollisionEnter(other);
            else b->OnTriggerEnter(other);
        } catch (const std::exception& e) {
            Scene::ReportCallbackError(touch ? "OnCollisionEnter" : "OnTriggerEnter", *b, e);
        }
    }
}

// ---- queries ----

namespace {
struct OverlapQuery final : b2QueryCallback {
    bool stopped = false;
    const ColliderSlots* slots;
    const b2Shape* shape;
    b2Transform xf;
    std::uint32_t mask;
    bool hitTriggers;
    PhysicsWorld::OverlapSink sink;
    void* context;

    bool ReportFixture(b2Fixture* f) override
    {
        if (f->IsSensor() && !hitTriggers) return true;
        if ((f->GetFilterData().categoryBits & mask) == 0) return true;
        if (!b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return true;
        Collider* c = slots->Resolve(f->GetUserData().pointer);
        if (c == nullptr || sink(context, *c)) return true;
        stopped = true;
        return false;
    }
};
} // namespace

void PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, bool hitTriggers,
                           OverlapSink sink, void* context)
{
    SyncTransforms();
    OverlapQuery q;
    q.slots = &slots_;
    q.shape = &shape;
    q.xf = xf;
    q.mask = static_cast<std::uint32_t>(layerMask);
    q.hitTriggers = hitTriggers;
    q.sink = sink;
    q.context = context;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world_.QueryAABB(&q, box);
    // Colliders waiting on lazy bodies without a fixture are in no Box2D tree.
    if (!q.stopped) FixtureGate::Overlap(bodies_, shape, xf, box, q.mask, hitTriggers, sink, context);
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c)
{
    c.world_ = this;
    c.handle_ = slots_.Add(c);
}

void PhysicsWorld::Unregister(Collider& c)
{
    RemoveFixture(c);
    if (c.dirty_ != 0) {
        // A hole, not an erase: a scene torn down marks every collider dirty first.
        dirtyColliders_[static_cast<std::size_t>(c.dirtyIndex_)] = nullptr;
        c.dirty_ = 0;
    }
    slots_.Remove(c.handle_);
    c.handle_ = ColliderSlots::kNone;
    c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rb) { rb.world_ = this; }

void PhysicsWorld::Unregister(Rigidbody& rb)
{
    if (rb.body_ != nullptr) DestroyBody(rb);
    if (rb.dirty_) {
        std::erase(dirtyBodies_, &rb);
        rb.dirty_ = false;
    }
    if (rb.massDirty_) {
        std::erase(touchedBodies_, &rb);
        rb.massDirty_ = false;
    }
    rb.world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& c, std::uint8_t bits)
{
    if (c.world_ != this) return;
    if (c.dirty_ == 0) {
        c.dirtyIndex_ = static_cast<int>(dirtyColliders_.size());
        dirtyColliders_.push_back(&c);
    }
    c.dirty_ = static_cast<std::uint8_t>(c.dirty_ | bits);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb)
{
    if (rb.world_ != this || rb.dirty_) return;
    rb.dirty_ = true;
    dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::MarkMassChanged(Rigidbody& rb, bool solidChanged)
{
    if (rb.world_ != this) return;
    if (solidChanged) rb.massKnown_ = false;
    if (rb.massDirty_) return;
    rb.massDirty_ = true;
    touchedBodies_.push_back(&rb);
}

void PhysicsWorld::RebuildAttached(Rigidbody& rb)
{
    for (Collider* c : rb.attached_)
        if (c != nullptr) MarkDirty(*c, DirtyRebuild);
    MarkMassChanged(rb);
}

// ---- bodies and fixtures ----

void PhysicsWorld::CreateBody(Rigidbody& rb)
{
    Transform* t = rb.transform();
    const PlaneFrame f = PlaneFrame::Of(*t);
    b2BodyDef def;
    def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = f.p;
    def.angle = f.angle;
    def.linearVelocity = rb.velocity_;
    def.fixedRotation = HasAny(rb.constraints_, RigidbodyConstraints::FreezeRotationY);
    def.angularVelocity = def.fixedRotation ? 0.0f : rb.angularVelocity_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    // Lets the lazy-fixture gate tell a lazy body's fixtures from the rest of the world.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    if (rb.pendingForce_.x != 0.0f || rb.pendingForce_.y != 0.0f) {
        rb.body_->ApplyForceToCenter(rb.pendingForce_, true);
        rb.pendingForce_.SetZero();
    }
    rb.denseIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    rb.cachedVersion_ = t->chainVersion();
    rb.cachedScale_ = t->lossyScale();
    rb.lastPosition_ = f.p;
    rb.lastAngle_ = f.angle;
    MarkMassChanged(rb);
    // Colliders below now belong to this body (unless a nearer Rigidbody holds them).
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true)) MarkDirty(*c, DirtyResolve);
}

void PhysicsWorld::DestroyBody(Rigidbody& rb)
{
    b2Body* body = rb.body_;
    rb.velocity_ = body->GetLinearVelocity();
    rb.angularVelocity_ = body->GetAngularVelocity();
    for (Collider* c : rb.attached_) {
        if (c == nullptr) continue;
        c->attachedIndex_ = -1;
        c->fixture_ = nullptr;
        c->rigidbody_ = nullptr;
        if (c->offsetIndex_ >= 0) RemoveOffset(*c);
        MarkDirty(*c, DirtyResolve);
    }
    rb.attached_.clear();
    rb.attachedHoles_ = 0;
    world_.DestroyBody(body);
    rb.body_ = nullptr;
    SwapRemove(bodies_, rb.denseIndex_, &Rigidbody::denseIndex_);
}

Rigidbody* PhysicsWorld::FindRigidbody(const Collider& c) const
{
    for (const Transform* t = c.transform(); t != nullptr; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb != nullptr && rb->body_ != nullptr) return rb;
    return nullptr;
}

PlaneFrame PhysicsWorld::BodyFrame(const Collider& c) const
{
    return PlaneFrame::Of(c.rigidbody_ != nullptr ? *c.rigidbody_->transform() : *c.transform());
}

std::uint64_t PhysicsWorld::OffsetVersion(const Collider& c) const
{
    // Moves of the body's object do not change the offset; moves below it do.
    const Transform* top = c.rigidbody_->transform();
    std::uint64_t v = 0;
    // Stamps come from one engine-wide counter, so the newest below the body tells of any change.
    for (const Transform* t = c.transform(); t != nullptr && t != top; t = t->parent()) v = std::max(v, t->version());
    return v;
}

b2Fixture* PhysicsWorld::MakeFixture(Collider& c, b2Body& body, const PlaneFrame& frame)
{
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.shape = c.MakeShape(frame, poly, circle);
    fd.isSensor = c.isTrigger_;
    // Triggers weigh nothing, so a ship's sensors leave its mass to its solid rafts.
    fd.density = c.isTrigger_ ? 0.0f : 1.0f;
    fd.filter = FilterFor(c.gameObject()->layer());
    fd.userData.pointer = c.handle_;
    return body.CreateFixture(&fd);
}

void PhysicsWorld::CreateFixture(Collider& c, Rigidbody* rb)
{
    if (rb != nullptr) {
        // The object's pose, not the body's: a body moved by code is carried there just after.
        if (rb->lazyFixtures_) {
            // Attached without a fixture; the gate gives it one when something comes near.
            c.fixture_ = nullptr;
        } else {
            c.fixture_ = MakeFixture(c, *rb->body_, PlaneFrame::Of(*rb->transform()));
        }
    } else {
        const PlaneFrame frame = PlaneFrame::Of(*c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = frame.p;
        def.angle = frame.angle;
        c.ownBody_ = world_.CreateBody(&def);
        c.fixture_ = MakeFixture(c, *c.ownBody_, frame);
    }
    c.cachedScale_ = c.transform()->lossyScale();
    if (rb != nullptr) {
        c.rigidbody_ = rb;
        c.attachedIndex_ = static_cast<int>(rb->attached_.size());
        rb->attached_.push_back(&c);
        if (rb->lazyFixtures_) FixtureGate::Measure(c);
        if (c.gameObject() != rb->gameObject()) AddOffset(c);
        MarkMassChanged(*rb);
    } else {
        AddStatic(c);
    }
}

void PhysicsWorld::RemoveFixture(Collider& c)
{
    if (c.ownBody_ != nullptr) {
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.rigidbody_ != nullptr) {
        Rigidbody* rb = c.rigidbody_;
        if (c.fixture_ != nullptr) rb->body_->DestroyFixture(c.fixture_);
        Detach(*rb, c);
        rb->lazyIndexDirty_ = true;
        MarkMassChanged(*rb);
    }
    c.fixture_ = nullptr;
    c.rigidbody_ = nullptr;
    if (c.staticIndex_ >= 0) RemoveStatic(c);
    if (c.offsetIndex_ >= 0) RemoveOffset(c);
}

void PhysicsWorld::Detach(Rigidbody& rb, Collider& c)
{
    // Order is kept (a body rebuilt later makes its fixtures in this order), and a big ship
    // losing rafts one by one must not shift the whole list each time: leave a hole, close the
    // holes once they are half the list.
    rb.attached_[static_cast<std::size_t>(c.attachedIndex_)] = nullptr;
    c.attachedIndex_ = -1;
    if (++rb.attachedHoles_ * 2 < rb.attached_.size()) return;
    std::erase(rb.attached_, nullptr);
    rb.attachedHoles_ = 0;
    for (std::size_t i = 0; i < rb.attached_.size(); ++i) rb.attached_[i]->attachedIndex_ = static_cast<int>(i);
}

void PhysicsWorld::Reshape(Collider& c)
{
    if (c.lazyOff()) {
        FixtureGate::Measure(c);
        c.cachedScale_ = c.transform()->lossyScale();
        MarkMassChanged(*c.rigidbody_, !c.isTrigger_);
        return;
    }
    if (c.fixture_ == nullptr) return;
    if (c.rigidbody_ != nullptr && c.rigidbody_->lazyFixtures_) FixtureGate::Measure(c);
    c.UpdateShape(BodyFrame(c));
    c.cachedScale_ = c.transform()->lossyScale();
    if (c.rigidbody_ != nullptr) {
        MarkMassChanged(*c.rigidbody_, c.fixture_->GetDensity() != 0.0f);
        if (!c.boxStale_) {
            c.boxStale_ = true;
            staleBoxes_.push_back(c.handle_);
        }
    } else {
        // Setting the same pose refreshes the fixture's broad-phase box for the new shape.
        c.ownBody_->SetTransform(c.ownBody_->GetPosition(), c.ownBody_->GetAngle());
    }
}

void PhysicsWorld::ApplyMass(Rigidbody& rb)
{
    b2Body* body = rb.body_;
    if (body->GetType() != b2_dynamicBody) return;
    if (rb.lazyFixtures_) {
        ApplyLazyMass(rb);
        return;
    }
    if (rb.massKnown_) {
        // The fixtures weigh what they weighed: skip the walk over all of them. Box2D's own
        // reset moves the centre and nudges the velocity exactly as a first SetMassData with the
        // same figures does, so this leaves the body bit for bit as the full path would.
        body->SetMassData(&rb.appliedMass_);
        body->SetMassData(&rb.appliedMass_);
        return;
    }
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    // Box2D gives the fixtures' shape of the mass at density 1; scale it to the authored mass.
    if (md.mass > 0.0f) {
        md.I *= rb.mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = rb.mass_;
    }
    md.mass = rb.mass_;
    body->SetMassData(&md);
    rb.appliedMass_ = md;
    rb.massKnown_ = true;
}

void PhysicsWorld::ApplyLazyMass(Rigidbody& rb)
{
    // Box2D weighs only the fixtures there are; a lazy body is weighed from all its colliders,
    // the same sums Box2D makes.
    if (!rb.massKnown_) {
        const PlaneFrame frame = PlaneFrame::Of(*rb.transform());
        float mass = 0.0f, inertia = 0.0f;
        b2Vec2 centre(0.0f, 0.0f);
        for (const Collider* c : rb.attached_) {
            if (c == nullptr || c->isTrigger_) continue;
            b2PolygonShape poly;
            b2CircleShape circle;
            b2MassData m;
            c->MakeShape(frame, poly, circle)->ComputeMass(&m, 1.0f);
            mass += m.mass;
            centre += m.mass * m.center;
            inertia += m.I;
        }
        b2MassData md;
        if (mass > 0.0f) {
            md.center = (1.0f / mass) * centre;
            md.I = inertia * (rb.mass_ / mass);
        } else {
            md.center.SetZero();
            md.I = rb.mass_;
        }
        md.mass = rb.mass_;
        rb.appliedMass_ = md;
        rb.massKnown_ = true;
    }
    rb.body_->SetMassData(&rb.appliedMass_);
}

void PhysicsWorld::GateLazyFixtures()
{
    gate_.Pass(bodies_, world_);
    for (Rigidbody* rb : gate_.lazyBodies()) {
        bool changed = false;
        const PlaneFrame frame = PlaneFrame::Of(*rb->transform());
        for (Collider* c : rb->attached_) {
            if (c == nullptr) continue;
            if (c->fixture_ == nullptr && gate_.Wants(*c)) {
                c->fixture_ = MakeFixture(*c, *rb->body_, frame);
                changed = true;
            } else if (c->fixture_ != nullptr && !gate_.Keeps(*c)) {
                rb->body_->DestroyFixture(c->fixture_);
                c->fixture_ = nullptr;
                changed = true;
            }
        }
        // Box2D weighed the body again from the fixtures it has; it weighs what it weighed.
        if (changed && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetMassData(&rb->appliedMass_);
    }
}

void PhysicsWorld::FlushTouchedBodies()
{
    for (Rigidbody* rb : touchedBodies_) {
        rb->massDirty_ = false;
        if (rb->body_ != nullptr) ApplyMass(*rb);
    }
    touchedBodies_.clear();
    if (staleBoxes_.empty()) return;
    // Only the reshaped fixtures get new broad-phase boxes. Setting the body's pose again would
    // do it too, but for every fixture on the body, and a moving ship's boxes would lose the
    // look-ahead Box2D gave them in the step: each of them would be put back into the tree twice
    // per step while one crew member walks on deck.
    for (ColliderSlots::Handle h : staleBoxes_) {
        Collider* c = slots_.Resolve(h);
        if (c == nullptr || !c->boxStale_) continue;
        c->boxStale_ = false;
        if (c->fixture_ != nullptr && c->rigidbody_ != nullptr) RefreshBox(*c->fixture_);
    }
    staleBoxes_.clear();
    // The pairs the new boxes make, found now as the step would at its start after a pose change.
    contactManager().FindNewContacts();
}

void PhysicsWorld::RefreshBox(b2Fixture& f)
{
    // Box2D refreshes boxes only for a whole body; its fixture proxy is a public struct that
    // begins with the box GetAABB returns, so one fixture is refreshed through the broad phase.
    b2BroadPhase& broadPhase = contactManager().m_broadPhase;
    const b2Transform& xf = f.GetBody()->GetTransform();
    for (int32 i = 0; i < f.GetShape()->GetChildCount(); ++i) {
        auto* proxy = const_cast<b2FixtureProxy*>(reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(i)));
        f.GetShape()->ComputeAABB(&proxy->aabb, xf, i);
        broadPhase.MoveProxy(proxy->proxyId, proxy->aabb, b2Vec2_zero);
    }
}

b2ContactManager& PhysicsWorld::contactManager()
{
    // The world hands out its contact manager read-only, but it is the world's own, changed here
    // only between steps.
    return const_cast<b2ContactManager&>(world_.GetContactManager());
}

void PhysicsWorld::AddStatic(Collider& c)
{
    c.staticIndex_ = static_cast<int>(statics_.size());
    statics_.push_back(&c);
    c.cachedVersion_ = c.transform()->chainVersion();
}

void PhysicsWorld::RemoveStatic(Collider& c) { SwapRemove(statics_, c.staticIndex_, &Collider::staticIndex_); }

void PhysicsWorld::AddOffset(Collider& c)
{
    c.offsetIndex_ = static_cast<int>(offsets_.size());
    offsets_.push_back(&c);
    c.cachedVersion_ = OffsetVersion(c);
    // The body's child that the collider hangs from (or is); re-parenting anything on the way
    // rebuilds the collider, which finds it again.
    const Transform* top = c.rigidbody_->transform();
    const Transform* branch = c.transform();
    while (branch->parent() != top) branch = branch->parent();
    c.branch_ = branch;
    c.cachedBranch_ = BranchStamp(*branch);
}

void PhysicsWorld::RemoveOffset(Collider& c) { SwapRemove(offsets_, c.offsetIndex_, &Collider::offsetIndex_); }

} // namespace Engine
