#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// A half-line from a point, as cast from the camera through a screen point.
struct Ray {
    Vector3 origin;
    // Unit length.
    Vector3 direction;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
