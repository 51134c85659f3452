/*
 * Marks which colliders on lazy bodies are near enough to something they may meet to deserve a
 * fixture, and answers shape queries for those without one. Measure stores a collider's box in its
 * body's frame and flags the body's index; Pass and Overlap rebuild a flagged index before reading
 * it. A pass first gathers the lazy bodies with their grown world boxes, then marks against the
 * fixtures already in Box2D, then against each other pair by pair. Marks are pass numbers stamped
 * on the colliders, so they hold until the next pass.
 */
#include "platform/physics/FixtureGate.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace Engine {

namespace {

b2AABB Grown(const b2AABB& box, float by)
{
    const b2Vec2 r(by, by);
    return {box.lowerBound - r, box.upperBound + r};
}

// The box round `box` carried by `xf` (toWorld) or back by its inverse.
b2AABB Carried(const b2AABB& box, const b2Transform& xf, bool toWorld)
{
    // All four corners are needed, as a turned box has its extremes at different ones. The result
    // encloses the turned box and can be larger: a unit square at 45 degrees comes back about 1.41
    // wide.
    const b2Vec2 corners[4] = {box.lowerBound, {box.upperBound.x, box.lowerBound.y}, box.upperBound,
                               {box.lowerBound.x, box.upperBound.y}};
    b2AABB out;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2 p = toWorld ? b2Mul(xf, corners[i]) : b2MulT(xf, corners[i]);
        out.lowerBound = i == 0 ? p : b2Min(out.lowerBound, p);
        out.upperBound = i == 0 ? p : b2Max(out.upperBound, p);
    }
    return out;
}

bool Within(const b2Vec2& lo, const b2Vec2& hi, const b2AABB& box, float margin)
{
    return lo.x - margin <= box.upperBound.x && hi.x + margin >= box.lowerBound.x && lo.y - margin <= box.upperBound.y &&
           hi.y + margin >= box.lowerBound.y;
}

// Layer 3 gives 8. Only layers 0 to 15 fit: the cast to 16 bits would turn layer 16 into 0, a
// category that no mask matches.
std::uint16_t CategoryOf(const Collider& c) { return static_cast<std::uint16_t>(1u << c.gameObject()->layer()); }

} // namespace

// Needs the collider to be attached, since the box is taken in the frame of its Rigidbody. It has
// to be measured again when shape or offset changes, but not when the body moves.
void FixtureGate::Measure(Collider& c)
{
    b2PolygonShape poly;
    b2CircleShape circle;
    const b2Shape* shape = c.MakeShape(PlaneFrame::Of(*c.rigidbody_->transform()), poly, circle);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape->ComputeAABB(&box, identity, 0);
    c.lazyLo_ = box.lowerBound;
    c.lazyHi_ = box.upperBound;
    // The sort order, the overall box and the widest width all depend on this box, so the body's
    // index is rebuilt before its next use.
    c.rigidbody_->lazyIndexDirty_ = true;
}

void FixtureGate::Reindex(Rigidbody& rb)
{
    rb.lazyIndexDirty_ = false;
    rb.lazySorted_.clear();
    rb.lazyWidest_ = 0.0f;
    rb.lazyCategories_ = 0;
    for (Collider* c : rb.attached_) {
        if (c == nullptr) continue;
        rb.lazyCategories_ |= CategoryOf(*c);
        // An empty list means this is the first collider, whose box seeds the bounds; that is why
        // the push comes last in the loop.
        rb.lazyLo_ = rb.lazySorted_.empty() ? c->lazyLo_ : b2Min(rb.lazyLo_, c->lazyLo_);
        rb.lazyHi_ = rb.lazySorted_.empty() ? c->lazyHi_ : b2Max(rb.lazyHi_, c->lazyHi_);
        rb.lazyWidest_ = std::max(rb.lazyWidest_, c->lazyHi_.x - c->lazyLo_.x);
        rb.lazySorted_.push_back(c);
    }
    // Ties keep attachment order, so the marks never depend on how the sort breaks them.
    std::stable_sort(rb.lazySorted_.begin(), rb.lazySorted_.end(),
                     [](const Collider* a, const Collider* b) { return a->lazyLo_.x < b->lazyLo_.x; });
}

std::pair<bool, bool> FixtureGate::MarkAround(Rigidbody& rb, const b2AABB& box, const Meeting& who) const
{
    bool near = false, keep = false;
    // The list is sorted by left edge only, so the search starts early enough for the widest
    // collider. With the box starting at 10 and a widest of 2, it starts at 10 - 3 - 2 = 5: a
    // collider starting before 5 ends before 7, more than 3 away.
    const float from = box.lowerBound.x - kKeep - rb.lazyWidest_;
    auto it = std::lower_bound(rb.lazySorted_.begin(), rb.lazySorted_.end(), from,
                               [](const Collider* c, float x) { return c->lazyLo_.x < x; });
    for (; it != rb.lazySorted_.end() && (*it)->lazyLo_.x - kKeep <= box.upperBound.x; ++it) {
        Collider& c = **it;
        if (!Within(c.lazyLo_, c.lazyHi_, box, kKeep)) continue;
        const std::uint16_t category = CategoryOf(c);
        const std::uint16_t mask = PhysicsSettings::CollisionMask(c.gameObject()->layer());
        // Both sides must accept each other, the same rule Box2D's default filter applies to masks
        // and categories.
        if ((category & who.mask) == 0 || (who.category & mask) == 0) continue;
        if (c.isTrigger_ && who.sensor && !PhysicsSettings::triggersMeetTriggers()) continue;
        if (c.walledIn_ && who.walledIn) continue;
        c.keepPass_ = pass_;
        keep = true;
        // kNear is smaller than kKeep, so a near collider is also a kept one. The gap between the
        // two stops a fixture from being made and dropped over and over at one distance.
        if (Within(c.lazyLo_, c.lazyHi_, box, kNear)) {
            c.nearPass_ = pass_;
            near = true;
        }
    }
    return {near, keep};
}

void FixtureGate::MarkPair(Rigidbody& a, Rigidbody& b, const b2AABB& aKeepBox) const
{
    // Walks the smaller body's colliders and looks each up among the other's.
    const b2Transform& xa = a.body_->GetTransform();
    const b2Transform& xb = b.body_->GetTransform();
    for (Collider* c : b.lazySorted_) {
        // Carried into the world and then into a's frame, the box can grow twice. That only errs
        // towards marking a collider early.
        const b2AABB world = Carried({c->lazyLo_, c->lazyHi_}, xb, true);
        if (!b2TestOverlap(world, aKeepBox)) continue;
        const Meeting who{CategoryOf(*c), PhysicsSettings::CollisionMask(c->gameObject()->layer()), c->isTrigger_,
                          c->walledIn_};
        const auto [near, keep] = MarkAround(a, Carried(world, xa, false), who);
        // The pair needs fixtures on both sides to make a contact, so c gets the same marks as
        // what it found on a.
        if (keep) c->keepPass_ = pass_;
        if (near) c->nearPass_ = pass_;
    }
}

void FixtureGate::Pass(const std::vector<Rigidbody*>& bodies, b2World& world)
{
    // A new number outdates all marks of the last pass without visiting a single collider.
    // Counting starts at 1, so a collider's initial 0 does not match.
    ++pass_;
    lazy_.clear();
    keepBoxes_.clear();
    for (Rigidbody* rb : bodies) {
        if (!rb->lazyFixtures_ || rb->body_ == nullptr) continue;
        if (rb->lazyIndexDirty_) Reindex(*rb);
        if (rb->lazySorted_.empty()) continue;
        lazy_.push_back(rb);
        // Pushed together with lazy_, so index i means the same body in both lists.
        keepBoxes_.push_back(Grown(Carried({rb->lazyLo_, rb->lazyHi_}, rb->body_->GetTransform(), true), kKeep));
    }

    // Everything in Box2D near each lazy body, other lazy bodies' fixtures aside (the pairs below
    // cover those bodies whole).
    struct Nearby final : b2QueryCallback {
        const FixtureGate* gate;
        Rigidbody* rb;
        bool ReportFixture(b2Fixture* f) override
        {
            b2Body* body = f->GetBody();
            // Returning true goes on with the query; a body's own fixtures can't be something it
            // meets.
            if (body == rb->body_) return true;
            const auto* owner = reinterpret_cast<const Rigidbody*>(body->GetUserData().pointer);
            // The body's user data is its Rigidbody, or null, in which case the fixture counts as
            // an ordinary neighbour.
            if (owner != nullptr && owner->lazyFixtures_) return true;
            const b2Filter& filter = f->GetFilterData();
            // Walled in or not, it is treated as not: at worst a fixture is made that meets nothing.
            const Meeting who{filter.categoryBits, filter.maskBits, f->IsSensor(), false};
            // Fixture boxes are in world space, while MarkAround compares in the body's frame.
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                gate->MarkAround(*rb, Carried(f->GetAABB(i), rb->body_->GetTransform(), false), who);
            return true;
        }
    };
    for (std::size_t i = 0; i < lazy_.size(); ++i) {
        Nearby q;
        q.gate = this;
        q.rb = lazy_[i];
        world.QueryAABB(&q, keepBoxes_[i]);
    }
    for (std::size_t i = 0; i < lazy_.size(); ++i)
        for (std::size_t j = i + 1; j < lazy_.size(); ++j) {
            if (!b2TestOverlap(keepBoxes_[i], keepBoxes_[j])) continue;
            // The body with more colliders goes first, as MarkPair searches its sorted list and
            // walks the other's in full. With 200 against 5 that makes at most five searches.
            if (lazy_[i]->lazySorted_.size() >= lazy_[j]->lazySorted_.size()) MarkPair(*lazy_[i], *lazy_[j], keepBoxes_[i]);
            else MarkPair(*lazy_[j], *lazy_[i], keepBoxes_[j]);
        }
}

bool FixtureGate::Overlap(const std::vector<Rigidbody*>& bodies, const b2Shape& shape, const b2Transform& xf,
                          const b2AABB& box, std::uint32_t layerMask, bool hitTriggers, Sink sink, void* context)
{
    for (Rigidbody* rb : bodies) {
        if (!rb->lazyFixtures_ || rb->body_ == nullptr) continue;
        if (rb->lazyIndexDirty_) Reindex(*rb);
        if (rb->lazySorted_.empty() || (rb->lazyCategories_ & layerMask) == 0) continue;
        const b2Transform& bodyXf = rb->body_->GetTransform();
        // Rejects the whole body by its overall box before any collider is looked at.
        if (!b2TestOverlap(Carried({rb->lazyLo_, rb->lazyHi_}, bodyXf, true), box)) continue;
        const b2AABB local = Carried(box, bodyXf, false);
        const PlaneFrame frame = PlaneFrame::Of(*rb->transform());
        for (Collider* c : rb->attached_) {
            // Colliders that have a fixture are skipped, so a caller that also queries Box2D
            // doesn't get them twice.
            if (c == nullptr || !c->lazyOff()) continue;
            if (c->isTrigger_ && !hitTriggers) continue;
            if ((CategoryOf(*c) & layerMask) == 0) continue;
            if (!Within(c->lazyLo_, c->lazyHi_, local, 0.0f)) continue;
            b2PolygonShape poly;
            b2CircleShape circle;
            const b2Shape* own = c->MakeShape(frame, poly, circle);
            // The collider's shape was made in the body's frame, so it is placed with the body's
            // transform, and the query shape with its own.
            if (!b2TestOverlap(&shape, 0, own, 0, xf, bodyXf)) continue;
            if (!sink(context, *c)) return false;
        }
    }
    return true;
}

} // namespace Engine
