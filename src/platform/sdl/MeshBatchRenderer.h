#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/GlProgram.h"

#include <unordered_map>

namespace Engine {

class Mesh;

// Draws the render list's mesh batches, one instanced draw call per batch: the instances of all
// batches go up in one buffer per frame and each draw points its per-instance attributes at its
// slice. Lit with the sun and a sky/sea hemisphere, fogged with distance. Three passes: the
// opaque batches under the water line, drawn before the water so it covers them, whose
// fragments under the line take the sea's tint and fade out with depth (sinking hulls disappear
// into it); the afloat batches, drawn after the water and never faded, so decks stay solid
// whatever the waves do; and the see-through batches.
class MeshBatchRenderer {
public:
    MeshBatchRenderer();
    ~MeshBatchRenderer();
    MeshBatchRenderer(const MeshBatchRenderer&) = delete;
    MeshBatchRenderer& operator=(const MeshBatchRenderer&) = delete;

    // Uploads this frame's instances; call once before the passes.
    void Upload(const RenderList& list);
    enum class Pass { Submerged, Afloat, Transparent };
    // Draws the batches of one pass; `normals` is this frame's normals texture (0: none), read
    // for contact shadows and outlines by the opaque passes.
    void Draw(const RenderList& list, const FrameView& frame, Pass pass, GLuint normals = 0);
    // The normals and heights of what floats (opaque), for the normals pass's framebuffer.
    void DrawNormals(const RenderList& list, const FrameView& frame);

    int lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    GpuMesh& MeshFor(const Mesh* mesh);
    // unlit: the program's uUnlit location, or -1 when the program has none.
    void DrawBatches(const RenderList& list, GLint unlit, bool transparent, bool afloat, bool count);

    GlProgram program_;
    GlProgram afloatProgram_;
    GlProgram normalsProgram_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<std::size_t> batchOffsets_;
    std::vector<RenderInstance> staging_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    int drawCalls_ = 0;
};

} // namespace Engine
