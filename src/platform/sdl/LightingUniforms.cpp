/*
 * Holds the GLSL declarations for light, fog and water, and fills them from the current render
 * settings, the main light and the frame's camera. Apply must run after the program's Use, because
 * glUniform calls act on the program in use. A uniform the shader compiler dropped has location
 * -1, which OpenGL ignores.
 */
#include "platform/sdl/LightingUniforms.h"

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace Engine {

// There is no #version line here, because the block is spliced into the middle of a shader that
// already starts with one.
const char* const LightingUniforms::kGlsl = R"(
uniform vec3 uSunDir;      // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec2 uFog;         // start, end
uniform vec3 uCameraPos;
uniform float uWaterLevel;
uniform float uFadeDepth;
uniform float uTime;

vec3 applyFog(vec3 color, vec3 world) {
    float f = clamp((distance(world, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor, f);
}
)";

void LightingUniforms::Apply(const GlProgram& program, const FrameView& frame)
{
    const RenderLook& look = RenderSettings::current;
    Vector3 sunDir = look.defaultSunDirection.normalized();
    Color sun = look.defaultSunColor;
    // Without a main light, the default direction and colour from the settings stay in force.
    if (const Light* light = Light::Main()) {
        sunDir = light->direction().normalized();
        sun = light->color * light->intensity;
    }
    Gl::Uniform3f(program.Uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    Gl::Uniform3f(program.Uniform("uSunColor"), sun.r, sun.g, sun.b);
    Gl::Uniform3f(program.Uniform("uAmbient"), look.ambientLight.r, look.ambientLight.g, look.ambientLight.b);
    Gl::Uniform3f(program.Uniform("uSkyColor"), look.skyColor.r, look.skyColor.g, look.skyColor.b);
    Gl::Uniform3f(program.Uniform("uFogColor"), look.fogColor.r, look.fogColor.g, look.fogColor.b);
    // A camera pulled far up to frame a big fleet would otherwise see everything through the fog:
    // once its height above the water passes half the fog's start, the fog moves out with it.
    const float height = frame.cameraPosition.y - look.waterLevel;
    // With fog from 100 to 300 and the camera 80 above the water, the shift is 80 - 50 = 30,
    // giving 130 to 330. At a height of 50 or less it is 0.
    const float fogShift = std::max(0.0f, height - 0.5f * look.fogStart);
    Gl::Uniform2f(program.Uniform("uFog"), look.fogStart + fogShift, look.fogEnd + fogShift);
    Gl::Uniform3f(program.Uniform("uCameraPos"), frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    Gl::Uniform1f(program.Uniform("uWaterLevel"), look.waterLevel);
    Gl::Uniform1f(program.Uniform("uFadeDepth"), look.underwaterFadeDepth);
    Gl::Uniform1f(program.Uniform("uTime"), frame.time);
}

} // namespace Engine
