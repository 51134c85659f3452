/*
 * Judges a marker record by where its target falls on the screen. IsAcceptable and Comapre both
 * measure through ViewportOffset and compare squared lengths, so no square root is needed. Comapre
 * can also change the record it is called on, while IsAcceptable leaves it alone.
 */
#include "markers/MarkerData.h"

#include "platform/camera/Camera.h"
#include "platform/content/ObjectReference.h"
#include "platform/content/RecordFields.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

Engine::Vector3 MarkerData::ViewportOffset(const Engine::Camera& camera, const Engine::Vector3& world)
{
    const Engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    Engine::Vector3 offset{viewport.x - 0.5f, viewport.y - 0.5f, 0.0f};
    if (viewport.z >= 0.0f) return offset;
    // Projected through the eye, so mirrored; and never on the screen whatever it comes out as.
    offset = {-offset.x, -offset.y, 0.0f};
    const float extent = std::max(std::abs(offset.x), std::abs(offset.y));
    // A point almost straight behind the eye has no usable direction, and dividing by so small an
    // extent would blow up, so straight down is chosen.
    if (extent < 1e-4f) return {0.0f, -1.0f, 0.0f};
    // Brings the larger side to 1 and keeps the direction: (0.2, 0.1) becomes (1, 0.5). Beyond 0.5
    // the offset is off the screen already.
    if (extent <= 0.5f) offset = offset * (1.0f / extent);
    return offset;
}

bool MarkerData::IsAcceptable(const Engine::Camera* camera, Engine::Vector3& pos) const
{
    const Engine::Transform* target = Target.get();
    if (target == nullptr || camera == nullptr) return false;
    pos = ViewportOffset(*camera, target->position());
    return pos.sqrMagnitude() <= ScreenRadius * ScreenRadius;
}

bool MarkerData::Comapre(const Engine::Camera* camera, const MarkerData& other, Engine::Vector3& pos, float& dist)
{
    // Has to come before the range check: -1 squared is 1, so a withdrawn record could otherwise
    // pass as in range.
    if (ScreenRadius < 0.0f) return false;
    const Engine::Transform* target = Target.get();
    if (target == nullptr) {
        // From now on the first test turns this record away without looking at the target.
        ScreenRadius = -1.0f;
        return false;
    }
    if (camera == nullptr) return false;
    pos = ViewportOffset(*camera, target->position());
    dist = pos.sqrMagnitude();
    if (dist > ScreenRadius * ScreenRadius) return false;
    const Engine::Transform* otherTarget = other.Target.get();
    if (otherTarget == nullptr) return true;
    pos = ViewportOffset(*camera, otherTarget->position());
    // Both sides are squared distances; a tie gives false, so neither of two equally near records
    // goes before the other.
    return dist < pos.sqrMagnitude();
}

const Engine::RecordFields<MarkerData>& MarkerData::Fields()
{
    static const auto fields = Engine::RecordFields<MarkerData>()
                                   .Field("Target", &MarkerData::Target, Engine::ObjectReference<Engine::Transform>())
                                   .Field("ScreenRadius", &MarkerData::ScreenRadius)
                                   .Field("Priority", &MarkerData::Priority)
                                   .Field("Icon", &MarkerData::Icon);
    return fields;
}
