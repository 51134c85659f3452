// Authored fields of the physics components, for templates.
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {

FLOTSAM_COMPONENT(BoxCollider, "BoxCollider", [](auto& f) {
    f.template Property<Vector3>("center", &BoxCollider::SetCenter)
        .template Property<Vector3>("size", &BoxCollider::SetSize)
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(SphereCollider, "SphereCollider", [](auto& f) {
    f.template Property<Vector3>("center", &SphereCollider::SetCenter)
        .template Property<float>("radius", &SphereCollider::SetRadius)
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(CapsuleCollider, "CapsuleCollider", [](auto& f) {
    f.template Property<Vector3>("center", &CapsuleCollider::SetCenter)
        .template Property<float>("radius", &CapsuleCollider::SetRadius)
        .template Property<float>("height", &CapsuleCollider::SetHeight)
        .template Property<int>("direction", &CapsuleCollider::SetDirection)
        .template Property<bool>("isTrigger", &Collider::SetIsTrigger);
});

FLOTSAM_COMPONENT(Rigidbody, "Rigidbody", [](auto& f) {
    f.template Property<float>("drag", &Rigidbody::SetDrag)
        .template Property<float>("angularDrag", &Rigidbody::SetAngularDrag)
        .template Property<float>("mass", &Rigidbody::SetMass)
        .template Property<bool>("isKinematic", &Rigidbody::SetIsKinematic);
});

} // namespace Engine
