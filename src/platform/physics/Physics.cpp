/*
 * Answers overlap questions in the plane. The sphere and box queries build a Box2D shape round the
 * origin, place it with a transform and pass it to the active scene's world, which reports hits
 * through a callback: Collect gathers them in a vector, Fill in the caller's span. Overlaps skips
 * the world and tests two colliders' shapes directly. Height plays no part, as only the plane
 * position and angle are passed on.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PlaneFrame.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace Engine {

namespace {

bool HitsTriggers(QueryTriggerInteraction q)
{
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// The shape stays at the origin because At supplies the position. A negative radius counts as its
// absolute value.
b2CircleShape Circle(float radius)
{
    b2CircleShape s;
    s.m_p.SetZero();
    s.m_radius = std::fabs(radius);
    return s;
}

b2PolygonShape Box(const Vector3& halfExtents)
{
    b2PolygonShape s;
    // The same speck limit as colliders: Box2D needs a box with area.
    s.SetAsBox(std::fmax(std::fabs(halfExtents.x), 0.001f), std::fmax(std::fabs(halfExtents.z), 0.001f));
    return s;
}

b2Transform At(const Vector3& position, float angle) { return b2Transform(PlaneFrame::ToPlane(position), b2Rot(angle)); }

// Returning true asks for more hits, so the query runs to its end.
bool Collect(void* context, Collider& hit)
{
    static_cast<std::vector<Collider*>*>(context)->push_back(&hit);
    return true;
}

struct Filler {
    std::span<Collider*> out;
    std::size_t count = 0;
};

// Stops the query as soon as the span is full. With room for two, the first hit returns true and
// the second false, leaving count at 2; the check at the top guards against a further call.
bool Fill(void* context, Collider& hit)
{
    auto* f = static_cast<Filler*>(context);
    if (f->count >= f->out.size()) return false;
    f->out[f->count++] = &hit;
    return f->count < f->out.size();
}

} // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { PhysicsSettings::SetLayersCollide(layer1, layer2, !ignore); }

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    // A layer outside the physics range is reported as not ignored, and the check keeps it out of
    // the shift below.
    if (!PhysicsSettings::IsPhysicsLayer(layer1) || !PhysicsSettings::IsPhysicsLayer(layer2)) return false;
    return (PhysicsSettings::CollisionMask(layer1) & (1u << layer2)) == 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q)
{
    std::vector<Collider*> hits;
    const b2CircleShape shape = Circle(radius);
    Scene::Active().physics().Overlap(shape, At(position, 0.0f), layerMask, HitsTriggers(q), &Collect, &hits);
    return hits;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction q)
{
    // With no room for a hit there is nothing to report, so the world is not queried.
    if (results.empty()) return 0;
    Filler f{results};
    const b2CircleShape shape = Circle(radius);
    Scene::Active().physics().Overlap(shape, At(position, 0.0f), layerMask, HitsTriggers(q), &Fill, &f);
    return static_cast<int>(f.count);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q)
{
    std::vector<Collider*> hits;
    const b2PolygonShape shape = Box(halfExtents);
    // Only the orientation's angle in the plane counts.
    Scene::Active().physics().Overlap(shape, At(center, PlaneFrame::AngleOf(orientation)), layerMask, HitsTriggers(q),
                                      &Collect, &hits);
    return hits;
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction q)
{
    if (results.empty()) return 0;
    Filler f{results};
    const b2PolygonShape shape = Box(halfExtents);
    Scene::Active().physics().Overlap(shape, At(center, PlaneFrame::AngleOf(orientation)), layerMask, HitsTriggers(q),
                                      &Fill, &f);
    // This is the number of hits stored, at most results.size(); a full span may mean that more
    // were there.
    return static_cast<int>(f.count);
}

// Looks at neither layers, triggers nor fixtures, so it also works for shape-only colliders.
// Shapes are made from the current transforms, which means no SyncTransforms is needed first.
bool Physics::Overlaps(const Collider& a, const Collider& b)
{
    if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return false;
    // Both shapes in world coordinates: the identity frame.
    const PlaneFrame world;
    // MakeShape returns a pointer to whichever of the two it filled, so these locals must outlive
    // the test.
    b2PolygonShape polyA, polyB;
    b2CircleShape circleA, circleB;
    const b2Shape* sa = a.MakeShape(world, polyA, circleA);
    const b2Shape* sb = b.MakeShape(world, polyB, circleB);
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(sa, 0, sb, 0, identity, identity);
}

void Physics::SyncTransforms() { Scene::Active().physics().SyncTransforms(); }

} // namespace Engine
