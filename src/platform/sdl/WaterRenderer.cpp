#include "platform/sdl/WaterRenderer.h"

#include "platform/sdl/LightingUniforms.h"
#include "platform/sdl/NormalsUniforms.h"

#include <string>
#include <vector>

namespace Engine {

namespace {

const std::string kVertex = std::string(R"(#version 330 core
layout(location = 0) in vec2 aGrid;   // the unit square, -0.5..0.5
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform float uSize;
uniform float uWaveHeight;
uniform int uWaves;
out vec3 vWorld;
out vec3 vNormal;
out float vCrest;
)") + LightingUniforms::kGlsl + R"(
// Direction (xy), wave number, speed.
// Kept long enough that the grid carries about three cells per wavelength; the short ripples
// live in the fragment normals, where they cost no vertices.
const vec4 kWaves[4] = vec4[4](vec4(0.8, 0.6, 0.22, 0.9), vec4(-0.5, 0.85, 0.3, 1.1),
                               vec4(0.95, -0.3, 0.45, 1.4), vec4(-0.2, -0.98, 0.6, 1.7));
void main() {
    vec4 world = uModel * vec4(aGrid.x * uSize, 0.0, aGrid.y * uSize, 1.0);
    vec3 n = vec3(0.0, 1.0, 0.0);
    float crest = 0.0;
    if (uWaves == 1) {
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
    }
    vWorld = world.xyz;
    vNormal = n;
    vCrest = crest;
    gl_Position = uViewProj * world;
}
)";

const std::string kFragment = std::string(R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in float vCrest;
uniform vec3 uShallow;
uniform vec3 uDeep;
uniform int uWaves;
out vec4 fragColor;
)") + LightingUniforms::kGlsl + NormalsUniforms::kGlsl + R"(
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorld);
    if (uWaves == 1) {
        // Small ripples no grid could carry, in the normal only.
        vec2 p = vWorld.xz;
        n = normalize(n + 0.08 * vec3(sin(p.x * 2.1 + uTime * 1.7) + sin(p.y * 1.7 - uTime * 1.3), 0.0,
                                      cos(p.y * 2.3 + uTime * 1.5) + cos(p.x * 1.9 + uTime * 1.1)));
    }
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    vec3 color = mix(uDeep, uShallow, facing);
    float fresnel = pow(1.0 - facing, 4.0);
    color = mix(color, uSkyColor, fresnel * 0.6);
    color *= uAmbient * 0.5 + uSunColor * (0.55 + 0.45 * max(dot(n, -uSunDir), 0.0));
    if (uWaves == 1) {
        vec3 h = normalize(toEye - uSunDir);
        color += uSunColor * pow(max(dot(n, h), 0.0), 80.0) * 0.6;
        float foam = smoothstep(1.15, 1.6, vCrest + 0.25 * sin(vWorld.x * 3.1 + vWorld.z * 2.3 + uTime));
        color = mix(color, vec3(0.92, 0.96, 1.0), foam * 0.45);
    }
    // Rafts and swimmers darken the water close around them and churn a rim of foam where they
    // sit in it.
    vec2 contact = normalsWater();
    color *= 1.0 - 0.45 * contact.x;
    color = mix(color, vec3(0.9, 0.95, 1.0), 0.55 * contact.y);
    fragColor = vec4(applyFog(color, vWorld), 0.9);
}
)";

} // namespace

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
            auto i = static_cast<std::uint32_t>(z * row + x);
            auto r = static_cast<std::uint32_t>(row);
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
    Gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    Gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(indices.size());
    Gl::BindVertexArray(0);
    return g;
}

WaterRenderer::WaterRenderer() : program_("water", kVertex, kFragment), flat_(MakeGrid(1)), waves_(MakeGrid(64)) {}

WaterRenderer::~WaterRenderer()
{
    for (Grid* g : {&flat_, &waves_}) {
        Gl::DeleteVertexArrays(1, &g->vao);
        Gl::DeleteBuffers(1, &g->vertices);
        Gl::DeleteBuffers(1, &g->indices);
    }
}

void WaterRenderer::Draw(const RenderList& list, const FrameView& frame, GLuint normals)
{
    if (list.water().empty()) return;
    program_.Use();
    Gl::UniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
    LightingUniforms::Apply(program_, frame);
    NormalsUniforms::Apply(program_, normals, frame.width, frame.height);
    Gl::DepthMask(GL_FALSE);
    for (const WaterDraw& w : list.water()) {
        const bool waves = w.style == WaterStyle::Waves;
        Gl::UniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, w.model.data());
        Gl::Uniform1f(program_.Uniform("uSize"), w.size);
        Gl::Uniform1f(program_.Uniform("uWaveHeight"), w.waveHeight);
        Gl::Uniform1i(program_.Uniform("uWaves"), waves ? 1 : 0);
        Gl::Uniform3f(program_.Uniform("uShallow"), w.shallowColor.r, w.shallowColor.g, w.shallowColor.b);
        Gl::Uniform3f(program_.Uniform("uDeep"), w.deepColor.r, w.deepColor.g, w.deepColor.b);
        const Grid& g = waves ? waves_ : flat_;
        Gl::BindVertexArray(g.vao);
        Gl::DrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    Gl::BindVertexArray(0);
    Gl::DepthMask(GL_TRUE);
}

} // namespace Engine
