/*
 * Supplies the GLSL through which shaders read the normals texture, and sets the three uniforms
 * that text declares. The helpers locate their texel from gl_FragCoord and uTarget, so they work
 * in fragment shaders only, and the size given to Apply must be that of the framebuffer being
 * drawn. Apply writes to the program currently in use, so that must be the one passed in.
 */
#include "platform/sdl/NormalsUniforms.h"

namespace Engine {

// Averaged levels include the 0 alpha of empty texels, so open water pulls the mean down and keeps
// a deck's rim from darkening. With a mean alpha of 0.6 and a fragment at height 0.2,
// contactOcclusion gets 2.4 - 2.2 = 0.2, and 0.2 / 0.35 is about 0.57. In normalsEdge an empty
// neighbour adds its full quarter.
const char* const NormalsUniforms::kGlsl = R"(
uniform sampler2D uNormals;
uniform int uHasNormals;
uniform vec2 uTarget;      // size of the framebuffer drawn into, in pixels

// Alpha carries the height: (y + 2) / 4, never 0 where something was drawn; 0 is nothing.
float normalsHeight(vec4 s) { return s.a * 4.0 - 2.0; }
// Encoded alpha of a raft deck at the water line, for turning a blurred alpha into coverage.
const float kDeckAlpha = 0.55;

// One pixel of a 960-high picture in texture space, so the effects keep their size on screen.
vec2 normalsPixel() { return vec2(uTarget.y / 960.0) / uTarget; }

// Explicit levels: the taps need no derivatives, which a software rasteriser pays for per tap.
// The coarser levels are the texture averaged over 2^level of its pixels each way (it is half the
// picture's size, so level 2 spans about 8 screen pixels): one tap there stands for a ring of
// taps round the fragment, which is what keeps these effects cheap on a software renderer.
vec4 normalsAt(vec2 uv, float level) { return textureLod(uNormals, uv, level); }
vec2 normalsUv() { return gl_FragCoord.xy / uTarget; }

// Decks and crew: 0 (open) to 1 when what stands around this fragment is on average clearly
// taller than it (soft shadows under crew and guns); a deck's rim, beside open water, stays lit.
float contactOcclusion(float height) {
    if (uHasNormals == 0) return 0.0;
    vec4 around = normalsAt(normalsUv(), 2.0);
    float rise = around.a * 4.0 - (height + 2.0);
    return clamp(rise / 0.35, 0.0, 1.0);
}

// 1 on the outline of a thing standing clear of what is around it (crew on a deck, a deck on
// the sea), 0 inside flat surfaces.
float normalsEdge(float height) {
    if (uHasNormals == 0) return 0.0;
    vec2 uv = normalsUv();
    vec2 px = normalsPixel() * 1.5;
    vec4 c = normalsAt(uv, 0.0);
    if (c.a <= 0.0) return 0.0;
    float e = 0.0;
    const vec2 kSides[4] = vec2[4](vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(-1.0, 0.0), vec2(0.0, -1.0));
    for (int i = 0; i < 4; ++i) {
        vec4 s = normalsAt(uv + kSides[i] * px, 0.0);
        if (s.a <= 0.0) { e += 0.25; continue; }
        float step = abs(normalsHeight(s) - height);
        e += 0.25 * max(smoothstep(0.35, 0.7, step), smoothstep(0.55, 0.2, dot(s.rgb * 2.0 - 1.0, c.rgb * 2.0 - 1.0)));
    }
    return clamp(e, 0.0, 1.0);
}

// Water only: x, the shadow beside what floats, fading over about 16 screen pixels; y, a rim of
// foam right at it, about 4 pixels wide. Both from how much of the neighbourhood is covered.
vec2 normalsWater() {
    if (uHasNormals == 0) return vec2(0.0);
    vec2 uv = normalsUv();
    float wide = clamp(normalsAt(uv, 3.0).a / kDeckAlpha, 0.0, 1.0);
    float close = clamp(normalsAt(uv, 1.0).a / kDeckAlpha, 0.0, 1.0);
    return vec2(smoothstep(0.0, 0.6, wide), smoothstep(0.04, 0.35, close));
}
)";

void NormalsUniforms::Apply(const GlProgram& program, GLuint texture, int width, int height)
{
    Gl::ActiveTexture(GL_TEXTURE1);
    Gl::BindTexture(GL_TEXTURE_2D, texture);
    // Unit 0 is made active again so that a later bind which names no unit does not replace the
    // normals texture on unit 1.
    Gl::ActiveTexture(GL_TEXTURE0);
    Gl::Uniform1i(program.Uniform("uNormals"), 1);
    // With no texture the flag is 0, and the sampling effects return zero before they read unit 1.
    Gl::Uniform1i(program.Uniform("uHasNormals"), texture != 0 ? 1 : 0);
    // The shader divides by uTarget, so a zero or negative side is sent as 1.
    Gl::Uniform2f(program.Uniform("uTarget"), static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
}

} // namespace Engine
