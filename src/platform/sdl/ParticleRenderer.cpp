/*
 * Turns the list's particles into one flat float array, uploads it, and draws a four-vertex strip
 * once per particle. The vertex shader has no per-vertex input: it picks a corner by gl_VertexID
 * and spreads it along the camera's right and up axes. The array built in Draw, the attribute
 * layout set in the constructor and the shader's two inputs must agree on eight floats per
 * particle.
 */
#include "platform/sdl/ParticleRenderer.h"

#include "platform/sdl/LightingUniforms.h"

#include <string>

namespace Engine {

namespace {

// The corners are ordered for a triangle strip. They run from -1 to 1, so the factor 0.5 makes the
// size a full width: size 2 puts the right edge 1 unit from the centre.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
    vec2 c = corners[gl_VertexID];
    vec3 world = iPositionSize.xyz + (uRight * c.x + uUp * c.y) * iPositionSize.w * 0.5;
    vCorner = c;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Alpha holds up to a distance of 0.55 from the centre and reaches 0 at 1, so the quad's corners,
// at about 1.41, are discarded and the sprite looks round.
const std::string kFragment = std::string(R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
)") + LightingUniforms::kGlsl + R"(
void main() {
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a < 0.01) discard;
    // A hot core that fades to the particle's colour at the rim.
    vec3 color = mix(vColor.rgb * 1.3, vColor.rgb, smoothstep(0.0, 0.7, d));
    fragColor = vec4(applyFog(color, vWorld), a);
}
)";

} // namespace

ParticleRenderer::ParticleRenderer() : program_("particle", kVertex, kFragment)
{
    Gl::GenVertexArrays(1, &vao_);
    Gl::BindVertexArray(vao_);
    Gl::GenBuffers(1, &buffer_);
    // The buffer must be bound before the attribute pointers are set, since each pointer call
    // records the buffer bound at that moment.
    Gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    Gl::EnableVertexAttribArray(0);
    Gl::VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // A divisor of 1 advances the attribute once per instance, so all four corners share one
    // particle's values.
    Gl::VertexAttribDivisor(0, 1);
    Gl::EnableVertexAttribArray(1);
    Gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    Gl::VertexAttribDivisor(1, 1);
    Gl::BindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer()
{
    // Deleting GL objects needs the context to be current still.
    Gl::DeleteVertexArrays(1, &vao_);
    Gl::DeleteBuffers(1, &buffer_);
}

void ParticleRenderer::Draw(const RenderList& list, const FrameView& frame)
{
    const auto& particles = list.particles();
    if (particles.empty()) return;
    staging_.clear();
    for (const auto& p : particles)
        staging_.insert(staging_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
    program_.Use();
    Gl::UniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
    LightingUniforms::Apply(program_, frame);
    Gl::Uniform3f(program_.Uniform("uRight"), frame.cameraRight.x, frame.cameraRight.y, frame.cameraRight.z);
    Gl::Uniform3f(program_.Uniform("uUp"), frame.cameraUp.x, frame.cameraUp.y, frame.cameraUp.z);
    Gl::BindVertexArray(vao_);
    Gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    Gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(), GL_STREAM_DRAW);
    // Sprites leave depth unwritten so their faint rims do not hide what is drawn behind them
    // later. Writing is turned on again afterwards because the mask also blocks depth clears.
    Gl::DepthMask(GL_FALSE);
    Gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    Gl::DepthMask(GL_TRUE);
    Gl::BindVertexArray(0);
}

} // namespace Engine
