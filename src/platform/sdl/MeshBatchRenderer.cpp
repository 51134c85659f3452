/*
 * Draws batches of mesh instances with OpenGL instancing. Upload must come first in a frame: it
 * packs the instances of every batch into one buffer and notes where each batch starts.
 * DrawNormals and Draw then pick a program, set its uniforms and pass the same list to
 * DrawBatches, which filters the batches by their flags and points the instance attributes at the
 * right part of the buffer. Geometry is uploaded separately, the first time a mesh is drawn, and
 * kept until the renderer is destroyed.
 */
#include "platform/sdl/MeshBatchRenderer.h"

#include "platform/render/Mesh.h"
#include "platform/sdl/LightingUniforms.h"
#include "platform/sdl/NormalsUniforms.h"

#include <cstddef>
#include <string>

namespace Engine {

// A change to RenderInstance must be matched by the attribute setup in DrawBatches and the iModel
// and iColor inputs of the vertex shader.
static_assert(sizeof(RenderInstance) == 20 * sizeof(float), "instances are uploaded as 16 matrix floats and 4 colour floats");

namespace {

// Locations 0 and 1 advance per vertex, 2 to 6 per instance. All three programs use this shader.
// For the normals, a scale of 2 along x divides the normal's x by 4 and then multiplies it by 2,
// leaving the half that an inverse-transpose would give.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without building it: divide by the
    // squared axis lengths before applying the model's 3x3.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// Left without a #version line so that Fragment can put one in front. In the water fade, a point 1
// below the surface with uFadeDepth 2 has d = 0.5: its colour moves 0.675 of the way to the sea
// tint and its alpha is halved.
const std::string kFragment = std::string(R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform int uUnlit;
uniform int uShade;
uniform vec3 uSeaTint;
out vec4 fragColor;
)") + LightingUniforms::kGlsl + NormalsUniforms::kGlsl + R"(
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = vColor.rgb;
    if (uUnlit == 0) {
        float sun = max(dot(n, -uSunDir), 0.0);
        // Sky above, sea-coloured bounce from below.
        vec3 hemi = mix(uSeaTint * 0.6, uSkyColor, n.y * 0.5 + 0.5);
        color *= uAmbient * 0.6 + hemi * 0.45 + uSunColor * sun * 0.75;
        if (uShade == 1) {
            // Soft shadow where taller things stand close, and a dark rim that keeps crew and guns
            // apart from the deck they stand on.
            color *= 1.0 - 0.5 * contactOcclusion(vWorld.y);
            color *= 1.0 - 0.35 * normalsEdge(vWorld.y);
        }
    }
    float alpha = vColor.a;
#ifndef AFLOAT
    float depth = uWaterLevel - vWorld.y;
    if (depth > 0.0) {
        float d = clamp(depth / uFadeDepth, 0.0, 1.0);
        color = mix(color, uSeaTint, 0.35 + 0.65 * d);
        alpha *= 1.0 - d;
    }
    if (alpha < 0.01) discard;
#endif
    fragColor = vec4(applyFog(color, vWorld), alpha);
}
)";

// AFLOAT builds the afloat pass's program: what floats is opaque and never fades, so it has no
// discard, which lets the rasteriser test depth before shading instead of shading every layer.
std::string Fragment(bool afloat)
{
    // GLSL wants #version before everything else, and the define must precede the #ifndef that
    // tests it.
    return std::string("#version 330 core\n") + (afloat ? "#define AFLOAT 1\n" : "") + kFragment;
}

// Surface normals (packed) and world height for the normals pass; see NormalsUniforms.
const char* const kNormalsFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    fragColor = vec4(n * 0.5 + 0.5, clamp((vWorld.y + 2.0) / 4.0, 1.0 / 255.0, 1.0));
}
)";

} // namespace

MeshBatchRenderer::MeshBatchRenderer()
    : program_("mesh", kVertex, Fragment(false)), afloatProgram_("afloat mesh", kVertex, Fragment(true)),
      normalsProgram_("mesh normals", kVertex, kNormalsFragment)
{
    Gl::GenBuffers(1, &instanceBuffer_);
}

MeshBatchRenderer::~MeshBatchRenderer()
{
    for (auto& [mesh, gpu] : meshes_) {
        Gl::DeleteVertexArrays(1, &gpu.vao);
        Gl::DeleteBuffers(1, &gpu.vertices);
        Gl::DeleteBuffers(1, &gpu.indices);
    }
    Gl::DeleteBuffers(1, &instanceBuffer_);
}

// The mesh's address is the cache key, so its data is read only on the first call; later changes
// to its vertices or indices are not uploaded. The mesh must not be null, which DrawBatches checks
// beforehand.
MeshBatchRenderer::GpuMesh& MeshBatchRenderer::MeshFor(const Mesh* mesh)
{
    auto it = meshes_.find(mesh);
    if (it != meshes_.end()) return it->second;
    GpuMesh gpu;
    Gl::GenVertexArrays(1, &gpu.vao);
    Gl::BindVertexArray(gpu.vao);
    Gl::GenBuffers(1, &gpu.vertices);
    Gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    Gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
                   GL_STATIC_DRAW);
    Gl::EnableVertexAttribArray(0);
    Gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    Gl::EnableVertexAttribArray(1);
    Gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    Gl::GenBuffers(1, &gpu.indices);
    // A vertex array remembers its index buffer, so this binding has to happen while gpu.vao is
    // bound.
    Gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    Gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    // The per-instance attributes are pointed at the shared instance buffer at draw time.
    for (GLuint loc = 2; loc <= 6; ++loc) {
        Gl::EnableVertexAttribArray(loc);
        Gl::VertexAttribDivisor(loc, 1);
    }
    Gl::BindVertexArray(0);
    return meshes_.emplace(mesh, gpu).first->second;
}

// Offsets count instances, not bytes: batches of 3, 0 and 5 instances start at 0, 3 and 3. Empty
// batches get an entry too, so that batchOffsets_ keeps the same indices as list.batches(). The
// draw methods must therefore be given the same, unchanged list.
void MeshBatchRenderer::Upload(const RenderList& list)
{
    staging_.clear();
    batchOffsets_.clear();
    for (const RenderBatch& b : list.batches()) {
        batchOffsets_.push_back(staging_.size());
        staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    }
    Gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = staging_.size() * sizeof(RenderInstance);
    // Growing to 100 instances reserves 100 + 50 + 64 = 214, so a slowly growing scene does not
    // raise the capacity every frame. It never shrinks.
    if (staging_.size() > instanceCapacity_) instanceCapacity_ = staging_.size() + staging_.size() / 2 + 64;
    // Fresh storage every frame (orphaning) lets the driver keep drawing last frame's data meanwhile.
    Gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(RenderInstance)), nullptr, GL_STREAM_DRAW);
    if (bytes) Gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
    drawCalls_ = 0;
}

void MeshBatchRenderer::DrawNormals(const RenderList& list, const FrameView& frame)
{
    normalsProgram_.Use();
    Gl::UniformMatrix4fv(normalsProgram_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
    // Only what floats: the effects that read the normals are about rafts, crew and guns at the
    // water line, and what has sunk is faded into the sea anyway.
    DrawBatches(list, -1, false, true, false);
}

void MeshBatchRenderer::Draw(const RenderList& list, const FrameView& frame, Pass pass, GLuint normals)
{
    const bool transparent = pass == Pass::Transparent;
    const bool afloat = pass == Pass::Afloat;
    const GlProgram& program = afloat ? afloatProgram_ : program_;
    program.Use();
    Gl::UniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
    LightingUniforms::Apply(program, frame);
    // Transparent batches get no normals texture and, below, no contact shading.
    NormalsUniforms::Apply(program, transparent ? 0 : normals, frame.width, frame.height);
    Gl::Uniform3f(program.Uniform("uSeaTint"), 0.08f, 0.33f, 0.5f);
    Gl::Uniform1i(program.Uniform("uShade"), transparent ? 0 : 1);
    DrawBatches(list, program.Uniform("uUnlit"), transparent, afloat, true);
}

// A unlit location of -1 means the program has no such uniform, and count decides whether the
// draws add to drawCalls_; DrawNormals leaves its own out.
void MeshBatchRenderer::DrawBatches(const RenderList& list, GLint unlit, bool transparent, bool afloat, bool count)
{
    // Transparent surfaces are still tested against depth but do not write it, so they cannot hide
    // what is drawn behind them later.
    Gl::DepthMask(transparent ? GL_FALSE : GL_TRUE);

    const auto& batches = list.batches();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const RenderBatch& b = batches[i];
        if (b.instances.empty() || b.transparent != transparent || b.afloat != afloat || !b.mesh) continue;
        GpuMesh& gpu = MeshFor(b.mesh);
        Gl::BindVertexArray(gpu.vao);
        Gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // An instance takes 80 bytes, so a batch starting at instance 3 begins at byte 240, with
        // its matrix columns at 240, 256, 272 and 288.
        const std::size_t base = batchOffsets_[i] * sizeof(RenderInstance);
        // OpenGL 3.3 has no draw call that takes a first instance, so the attributes are pointed
        // at each batch's start instead. Batches sharing a mesh share its vertex array, which is
        // why this is redone for every draw.
        for (GLuint c = 0; c < 4; ++c)
            Gl::VertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                                    reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        Gl::VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                                reinterpret_cast<void*>(base + offsetof(RenderInstance, color)));
        if (unlit >= 0) Gl::Uniform1i(unlit, b.unlit ? 1 : 0);
        Gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        if (count) ++drawCalls_;
    }
    Gl::BindVertexArray(0);
    // Depth writes are turned back on because the mask also governs clearing: with it off, a later
    // depth clear would do nothing.
    Gl::DepthMask(GL_TRUE);
}

} // namespace Engine
