#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"

#include <span>
#include <vector>

namespace Engine {

class Collider;

// Scene queries and the layer collision matrix of the active scene's physics. Queries see the
// world as code has left it: pending collider changes and objects moved by code are applied
// first. Shapes are tested exactly (circle or box against each collider's shape) in the sea
// plane; heights play no part.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    // Whether queries report triggers when they are asked with QueryTriggerInteraction::UseGlobal.
    inline static bool queriesHitTriggers = true;

    // Layers a and b stop (or start again) colliding and meeting as triggers; existing overlaps
    // between them end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction queryTriggerInteraction =
                                                    QueryTriggerInteraction::UseGlobal);
    // Fills `results` up to its size and returns how many it filled; allocates nothing.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // halfExtents x and z give the footprint; the box turns by the orientation's yaw.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction queryTriggerInteraction =
                                                 QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Whether the shapes of two colliders overlap now, as their transforms stand (exactly, in the
    // sea plane, as trigger overlaps are found); false when either is disabled or inactive.
    // Shape-only colliders take part like any other.
    static bool Overlaps(const Collider& a, const Collider& b);

    // Applies pending collider changes and objects moved by code now instead of at the next step.
    static void SyncTransforms();
};

} // namespace Engine
