#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

// Scene-wide look: sky, fog, ambient light and the water line.
struct RenderLook {
    Color skyColor{0.53f, 0.78f, 0.92f, 1.0f};
    Color fogColor{0.62f, 0.82f, 0.92f, 1.0f};
    // Linear fog between these distances from the camera (moved out as a high camera climbs; see
    // LightingUniforms).
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    Color ambientLight{0.45f, 0.5f, 0.55f, 1.0f};
    // Used when the scene has no Light.
    Vector3 defaultSunDirection{-0.35f, -0.85f, 0.4f};
    Color defaultSunColor{1.0f, 0.96f, 0.88f, 1.0f};
    // Height of the sea surface; geometry below it fades out over underwaterFadeDepth.
    float waterLevel = 0.0f;
    float underwaterFadeDepth = 1.2f;
};

// The look in force: plain static state that a scene sets up once and that survives scene loads,
// like any engine setting.
struct RenderSettings {
    inline static RenderLook current;
    static void Reset() { current = RenderLook{}; }
};

} // namespace Engine
