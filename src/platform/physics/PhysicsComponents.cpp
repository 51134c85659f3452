// Authored fields of the physics components, for templates.
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {
namespace {

// What Box2D is handed must stay finite and sensible: a negative damping, a NaN or overflowing
// extent trips its asserts or poisons the solver, so authored values are held to ranges at load
// (a ship is a few metres, the sea a few hundred).
constexpr float kLongestExtent = 10000.0f;
constexpr float kHighestDrag = 1000.0f;
constexpr float kLightestMass = 1e-4f;
constexpr float kHeaviestMass = 1e6f;

Converter<Vector3> Extents() { return ComponentsInRange(0.0f, kLongestExtent); }
Converter<Vector3> Offset() { return ComponentsInRange(-kLongestExtent, kLongestExtent); }

} // namespace

FLOTSAM_COMPONENT(BoxCollider, "BoxCollider", [](auto& f) {
    f.template Property<Vector3>("center", &BoxCollider::SetCenter, Offset())
        .template Property<Vector3>("size", &BoxCollider::SetSize, Extents())
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(SphereCollider, "SphereCollider", [](auto& f) {
    f.template Property<Vector3>("center", &SphereCollider::SetCenter, Offset())
        .template Property<float>("radius", &SphereCollider::SetRadius, Range(0.0f, kLongestExtent))
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(CapsuleCollider, "CapsuleCollider", [](auto& f) {
    f.template Property<Vector3>("center", &CapsuleCollider::SetCenter, Offset())
        .template Property<float>("radius", &CapsuleCollider::SetRadius, Range(0.0f, kLongestExtent))
        .template Property<float>("height", &CapsuleCollider::SetHeight, Range(0.0f, kLongestExtent))
        .template Property<int>("direction", &CapsuleCollider::SetDirection, Range(0, 2))
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(Rigidbody, "Rigidbody", [](auto& f) {
    f.template Property<float>("drag", &Rigidbody::SetDrag, Range(0.0f, kHighestDrag))
        .template Property<float>("angularDrag", &Rigidbody::SetAngularDrag, Range(0.0f, kHighestDrag))
        .template Property<float>("mass", &Rigidbody::SetMass, Range(kLightestMass, kHeaviestMass))
        .template Property<bool>("isKinematic", &Rigidbody::SetIsKinematic)
        .template Property<bool>("lazyFixtures", &Rigidbody::SetLazyFixtures);
});

} // namespace Engine
