#include "platform/sdl/NormalsUniforms.h"

namespace Engine {

const char* const NormalsUniforms::kGlsl = R"(
uniform sampler2D uNormals;
uniform int uHasNormals;
uniform vec2 uTarget;      // size of the framebuffer drawn into, in pixels

const vec2 kTaps[8] = vec2[8](vec2(1.0, 0.0), vec2(0.707, 0.707), vec2(0.0, 1.0), vec2(-0.707, 0.707),
                              vec2(-1.0, 0.0), vec2(-0.707, -0.707), vec2(0.0, -1.0), vec2(0.707, -0.707));

// One pixel of a 960-high picture in texture space, so the effects keep their size on screen.
vec2 normalsPixel() { return vec2(uTarget.y / 960.0) / uTarget; }

// How much taller geometry stands around this fragment, 0 (open) to 1 (surrounded): soft
// contact shadows under crew and guns on a deck, and beside rafts on the water.
float contactOcclusion(float height, float reach) {
    if (uHasNormals == 0) return 0.0;
    vec2 uv = gl_FragCoord.xy / uTarget;
    vec2 px = normalsPixel();
    float occ = 0.0;
    // Eight taps at two alternating reaches: the filtered texture smooths the rest.
    for (int i = 0; i < 8; ++i) {
        vec4 s = texture(uNormals, uv + kTaps[i] * px * reach * (i % 2 == 0 ? 1.0 : 2.0));
        if (s.a > 0.0) occ += clamp(((s.a - 2.0) - height) / 0.9, 0.0, 1.0);
    }
    return occ / 8.0;
}

// 1 on the outline of a thing standing clear of what is around it (crew on a deck, a deck on
// the sea), 0 inside flat surfaces.
float normalsEdge(float height) {
    if (uHasNormals == 0) return 0.0;
    vec2 uv = gl_FragCoord.xy / uTarget;
    vec2 px = normalsPixel() * 1.5;
    vec4 c = texture(uNormals, uv);
    if (c.a <= 0.0) return 0.0;
    float e = 0.0;
    for (int i = 0; i < 8; i += 2) {
        vec4 s = texture(uNormals, uv + kTaps[i] * px);
        if (s.a <= 0.0) { e += 0.25; continue; }
        float step = abs((s.a - 2.0) - height);
        e += 0.25 * max(smoothstep(0.35, 0.7, step), smoothstep(0.55, 0.2, dot(s.rgb * 2.0 - 1.0, c.rgb * 2.0 - 1.0)));
    }
    return clamp(e, 0.0, 1.0);
}

// Water only: 1 right at the rim of something afloat, fading out a few pixels away.
float normalsFoam(float waterHeight) {
    if (uHasNormals == 0) return 0.0;
    vec2 uv = gl_FragCoord.xy / uTarget;
    vec2 px = normalsPixel();
    float near = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec4 s = texture(uNormals, uv + kTaps[i] * px * 3.0);
        if (s.a > 0.0 && abs((s.a - 2.0) - waterHeight) < 0.6) near += 1.0;
    }
    return clamp(near / 3.0, 0.0, 1.0);
}
)";

void NormalsUniforms::Apply(const GlProgram& program, GLuint texture, int width, int height)
{
    Gl::ActiveTexture(GL_TEXTURE1);
    Gl::BindTexture(GL_TEXTURE_2D, texture);
    Gl::ActiveTexture(GL_TEXTURE0);
    Gl::Uniform1i(program.Uniform("uNormals"), 1);
    Gl::Uniform1i(program.Uniform("uHasNormals"), texture != 0 ? 1 : 0);
    Gl::Uniform2f(program.Uniform("uTarget"), static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
}

} // namespace Engine
