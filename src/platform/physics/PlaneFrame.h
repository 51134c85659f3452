#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <box2d/b2_math.h>

namespace Engine {

class Transform;

// A pose in the sea plane as Box2D sees it: world (x, z) become Box2D (x, y), and the yaw becomes
// the body angle. A positive yaw turns forward (+z) toward right (+x), which is clockwise in
// Box2D's (x, y), so the body angle is minus the yaw (in radians). Height is never simulated.
struct PlaneFrame {
    b2Vec2 p{0.0f, 0.0f};
    float angle = 0.0f;

    static b2Vec2 ToPlane(const Vector3& v) { return {v.x, v.z}; }
    static PlaneFrame Of(const Transform& t);

    // Body angle of a rotation: the heading of its forward axis (of its right axis when forward
    // points straight up or down); pitch and roll are dropped.
    static float AngleOf(const Quaternion& q);
    // The rotation turned about the world up axis so that its body angle becomes `angle`, tilt kept.
    static Quaternion WithAngle(const Quaternion& q, float angle);

    // A world point of the plane in this frame's coordinates.
    b2Vec2 ToLocal(const b2Vec2& world) const
    {
        const b2Rot r(angle);
        return b2MulT(r, world - p);
    }
};

} // namespace Engine
