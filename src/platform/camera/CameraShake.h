#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// A short shake of the view for a jolt (an explosion): only the drawn picture moves, never the
// camera's transform, so nothing the game computes from the camera (markers, framing) and no
// seeded run changes. The shake is a sum of fixed sines, no random numbers. Shakes that overlap
// add up to a cap; each dies out over kDuration of unscaled time.
class CameraShake {
public:
    static constexpr float kDuration = 0.35f;
    static constexpr float kMaxStrength = 0.6f;

    // Starts a shake of `strength` world units at the current unscaled time.
    static void Add(float strength);
    // The view offset at `time` (unscaled seconds), in the camera's own axes (x right, y up).
    static Vector3 Offset(float time);
    static void Reset();

private:
    inline static float strength_ = 0.0f;
    inline static float since_ = -1.0f;
};

} // namespace Engine
