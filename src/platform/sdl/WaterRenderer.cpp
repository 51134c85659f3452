/*
 * Draws the water surfaces into a half-size colour texture and then lays that picture over the
 * frame in one blended pass. The constructor compiles a plain and a waving shader and builds a
 * mesh for each, and Draw picks the matching pair by a surface's style. BindPicture creates or
 * resizes the texture when the frame size calls for it. Draw expects the target framebuffer to be
 * bound, with a non-zero stencil value wherever water must not appear, and it leaves its own fixed
 * blend, depth and stencil settings behind.
 */
#include "platform/sdl/WaterRenderer.h"

#include "platform/sdl/LightingUniforms.h"
#include "platform/sdl/NormalsUniforms.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Both looks share one source; WAVES picks the animated one at compile time, so neither pays
// for the other's branches per pixel.
std::string Source(const char* stage, bool waves)
{
    // The version line has to come first in a GLSL source, and WAVES must be defined before the
    // code that tests it. The normals helpers go to the fragment stage alone.
    return std::string("#version 330 core\n") + (waves ? "#define WAVES 1\n" : "") + LightingUniforms::kGlsl +
           (std::string(stage) == "fragment" ? NormalsUniforms::kGlsl : "");
}

// Sums four sine waves with amplitudes of uWaveHeight over 1, 2, 3 and 4, so the height can reach
// about 2.08 times uWaveHeight and vCrest about 2.08. The foam thresholds in the fragment shader
// rely on that range. dx and dz are the exact slopes of the same sum, which gives the normal
// without sampling neighbours, so a change to the height formula must be made in them too. The
// displacement is added along world y, after the model matrix.
const char* const kVertex = R"(
layout(location = 0) in vec2 aGrid;   // the unit square, -0.5..0.5
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform float uSize;
uniform float uWaveHeight;
out vec3 vToEye;
out vec3 vNormal;
out float vCrest;
out vec4 vRipple;
// Direction (xy), wave number, speed.
// Kept long enough that the grid carries about three cells per wavelength; the short ripples
// live in the fragment normals, where they cost no vertices.
const vec4 kWaves[4] = vec4[4](vec4(0.8, 0.6, 0.22, 0.9), vec4(-0.5, 0.85, 0.3, 1.1),
                               vec4(0.95, -0.3, 0.45, 1.4), vec4(-0.2, -0.98, 0.6, 1.7));
void main() {
    vec4 world = uModel * vec4(aGrid.x * uSize, 0.0, aGrid.y * uSize, 1.0);
    vec3 n = vec3(0.0, 1.0, 0.0);
    float crest = 0.0;
#ifdef WAVES
    float h = 0.0, dx = 0.0, dz = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 d = normalize(kWaves[i].xy);
        float k = kWaves[i].z, a = uWaveHeight / float(i + 1);
        float phase = k * dot(d, world.xz) - kWaves[i].w * uTime;
        h += a * sin(phase);
        dx += a * k * d.x * cos(phase);
        dz += a * k * d.y * cos(phase);
    }
    world.y += h;
    n = normalize(vec3(-dx, 1.0, -dz));
    crest = h / max(uWaveHeight, 1e-4);
#endif
    // The ripples' phases are affine in the world position, so interpolating them is exact and
    // the fragments only take the sines.
    vec2 p = world.xz;
    vRipple = vec4(p.x * 2.1 + uTime * 1.7, p.y * 1.7 - uTime * 1.3, p.y * 2.3 + uTime * 1.5, p.x * 1.9 + uTime * 1.1);
    // Likewise the eye vector: normalised per fragment, its length gives the fog's distance.
    vToEye = uCameraPos - world.xyz;
    vNormal = n;
    vCrest = crest;
    gl_Position = uViewProj * world;
}
)";

const char* const kFragment = R"(
in vec3 vToEye;
in vec3 vNormal;
in float vCrest;
in vec4 vRipple;
uniform vec3 uShallow;
uniform vec3 uDeep;
out vec4 fragColor;
void main() {
    float eye2 = dot(vToEye, vToEye);
    float invEye = inversesqrt(eye2);
    vec3 toEye = vToEye * invEye;
#ifdef WAVES
    // Small ripples no grid could carry, in the normal only.
    vec2 s = sin(vRipple.xy), c = cos(vRipple.zw);
    vec3 n = normalize(vNormal + 0.08 * vec3(s.x + s.y, 0.0, c.x + c.y));
#else
    vec3 n = vNormal;
#endif
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    vec3 color = mix(uDeep, uShallow, facing);
    float rim = 1.0 - facing;
    rim *= rim;
    color = mix(color, uSkyColor, rim * rim * 0.6);
    color *= uAmbient * 0.5 + uSunColor * (0.55 + 0.45 * max(dot(n, -uSunDir), 0.0));
#ifdef WAVES
    // The glint's power of 80 by squaring (x^81), far cheaper than pow on a software renderer.
    float g = max(dot(n, normalize(toEye - uSunDir)), 0.0);
    float g2 = g * g, g4 = g2 * g2, g8 = g4 * g4, g16 = g8 * g8, g64 = g16 * g16;
    g64 *= g64;
    color += uSunColor * (g * g16 * g64) * 0.6;
    // Foam on the crests, broken up by the ripples already taken.
    float foam = smoothstep(1.15, 1.6, vCrest + 0.125 * (s.x - c.x));
    color = mix(color, vec3(0.92, 0.96, 1.0), foam * 0.45);
#endif
    // Rafts and swimmers darken the water close around them and churn a rim of foam where they
    // sit in it.
    vec2 contact = normalsWater();
    color *= 1.0 - 0.45 * contact.x;
    color = mix(color, vec3(0.9, 0.95, 1.0), 0.55 * contact.y);
    float fog = clamp((eye2 * invEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    // Premultiplied, so that filtering the half-size picture at the sea's far edge blends
    // towards nothing rather than towards black.
    fragColor = vec4(mix(color, uFogColor, fog) * 0.9, 0.9);
}
)";

} // namespace

// Builds a flat square with shared corners; cells must be at least 1, as it is a divisor. 64 cells
// make 4225 vertices and 24576 indices. The returned GL names are plain numbers that the
// destructor later deletes.
WaterRenderer::Grid WaterRenderer::MakeGrid(int cells)
{
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    const int row = cells + 1;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            vertices.push_back(static_cast<float>(x) / static_cast<float>(cells) - 0.5f);
            vertices.push_back(static_cast<float>(z) / static_cast<float>(cells) - 0.5f);
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices were pushed row by row along x, so the corner at (x, z) is z * row + x and
            // its neighbour in the next row is one row length further.
            auto i = static_cast<std::uint32_t>(z * row + x);
            auto r = static_cast<std::uint32_t>(row);
            // Two triangles with the same winding share the diagonal. A single cell gives 0, 2, 1
            // and 1, 2, 3.
            indices.insert(indices.end(), {i, i + r, i + 1, i + 1, i + r, i + r + 1});
        }
    Grid g;
    Gl::GenVertexArrays(1, &g.vao);
    Gl::BindVertexArray(g.vao);
    Gl::GenBuffers(1, &g.vertices);
    Gl::BindBuffer(GL_ARRAY_BUFFER, g.vertices);
    Gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    Gl::EnableVertexAttribArray(0);
    Gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    Gl::GenBuffers(1, &g.indices);
    // The vertex array records this binding, so it has to be bound at this point; Draw then binds
    // just the array.
    Gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    Gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(indices.size());
    // Unbound so that a later index buffer binding elsewhere cannot change this grid.
    Gl::BindVertexArray(0);
    return g;
}

// Needs a current GL context, as the grids are created right here. Plain water is not displaced,
// so one cell is enough for it, while waves need vertices to move.
WaterRenderer::WaterRenderer()
    : plain_("plain water", Source("vertex", false) + kVertex, Source("fragment", false) + kFragment),
      waves_("waves water", Source("vertex", true) + kVertex, Source("fragment", true) + kFragment), flat_(MakeGrid(1)), grid_(MakeGrid(64))
{
}

WaterRenderer::~WaterRenderer()
{
    // The picture is first made when there is water to draw, so both names may still be 0.
    if (picture_ != 0) Gl::DeleteTextures(1, &picture_);
    if (pictureFramebuffer_ != 0) Gl::DeleteFramebuffers(1, &pictureFramebuffer_);
    for (Grid* g : {&flat_, &grid_}) {
        Gl::DeleteVertexArrays(1, &g->vao);
        Gl::DeleteBuffers(1, &g->vertices);
        Gl::DeleteBuffers(1, &g->indices);
    }
}

// Leaves the picture's framebuffer bound, so the caller has to remember its own beforehand.
void WaterRenderer::BindPicture(int width, int height)
{
    // Storage is reallocated when the size changes; the texture and framebuffer names are kept and
    // reused.
    if (picture_ == 0 || width != pictureWidth_ || height != pictureHeight_) {
        if (pictureFramebuffer_ == 0) Gl::GenFramebuffers(1, &pictureFramebuffer_);
        if (picture_ == 0) Gl::GenTextures(1, &picture_);
        Gl::BindTexture(GL_TEXTURE_2D, picture_);
        Gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There are no mipmaps, and the default minifying filter would need them for the texture
        // to be complete.
        Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping stops the filter from blending in texels of the opposite edge when the picture
        // is stretched.
        Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Gl::BindTexture(GL_TEXTURE_2D, 0);
        Gl::BindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
        Gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
        pictureWidth_ = width;
        pictureHeight_ = height;
    }
    Gl::BindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
}

void WaterRenderer::Draw(const RenderList& list, const FrameView& frame, GLuint normals)
{
    // Returns before any GL state is touched.
    if (list.water().empty()) return;
    GLint frameBuffer = 0;
    // The target may be an offscreen framebuffer and not the window's, so it is asked for and
    // bound again before the overlay.
    Gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frameBuffer);
    // Rounds up so that an odd last column is covered: 1921 gives 961. At least 1 keeps the
    // texture valid for an empty frame.
    const int width = std::max(1, (frame.width + 1) / 2), height = std::max(1, (frame.height + 1) / 2);
    BindPicture(width, height);
    Gl::Viewport(0, 0, width, height);
    // Zero colour and zero alpha add nothing in the premultiplied blend, so pixels without water
    // leave the frame as it was.
    Gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    Gl::Clear(GL_COLOR_BUFFER_BIT);
    // Nothing else is in this picture: the surfaces cover one another by order alone.
    Gl::Disable(GL_DEPTH_TEST);
    // The shader's colour and alpha must be stored unchanged; a later surface replaces an earlier
    // one where they overlap.
    Gl::Disable(GL_BLEND);
    for (const WaterDraw& w : list.water()) {
        const bool waves = w.style == WaterStyle::Waves;
        const GlProgram& program = waves ? waves_ : plain_;
        const Grid& g = waves ? grid_ : flat_;
        program.Use();
        // Uniform values belong to the program in use, so they are set after Use and for each
        // surface.
        Gl::UniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
        LightingUniforms::Apply(program, frame);
        NormalsUniforms::Apply(program, normals, width, height);
        Gl::UniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, w.model.data());
        Gl::Uniform1f(program.Uniform("uSize"), w.size);
        Gl::Uniform1f(program.Uniform("uWaveHeight"), w.waveHeight);
        Gl::Uniform3f(program.Uniform("uShallow"), w.shallowColor.r, w.shallowColor.g, w.shallowColor.b);
        Gl::Uniform3f(program.Uniform("uDeep"), w.deepColor.r, w.deepColor.g, w.deepColor.b);
        Gl::BindVertexArray(g.vao);
        Gl::DrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    Gl::BindVertexArray(0);

    Gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
    Gl::Viewport(0, 0, frame.width, frame.height);
    Gl::Enable(GL_BLEND);
    // The colour is already multiplied by its alpha, hence GL_ONE: 0.6 is stored as 0.54, and over
    // a background of 0.5 it gives 0.54 + 0.05 = 0.59.
    Gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Gl::Enable(GL_STENCIL_TEST);
    // The picture carries no depth and the depth test was switched off above, so the stencil is
    // what keeps water off pixels marked non-zero.
    Gl::StencilFunc(GL_EQUAL, 0, 0xFF);
    Gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    overlay_.Draw(picture_);
    Gl::Disable(GL_STENCIL_TEST);
    // Sets ordinary straight-alpha blending with blending left on, the stencil test off and the
    // depth test on, whatever the caller had before.
    Gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Gl::Enable(GL_DEPTH_TEST);
}

} // namespace Engine
