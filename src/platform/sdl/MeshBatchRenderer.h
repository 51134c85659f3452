#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/GlProgram.h"

#include <unordered_map>

namespace Engine {

class Mesh;

// Draws the render list's mesh batches, one instanced draw call per batch: the instances of all
// batches go up in one buffer per frame and each draw points its per-instance attributes at its
// slice. Lit with the sun and a sky/sea hemisphere, fogged with distance; fragments under the
// water line take the sea's tint and fade out with depth, so sinking hulls disappear into it.
class MeshBatchRenderer {
public:
    MeshBatchRenderer();
    ~MeshBatchRenderer();
    MeshBatchRenderer(const MeshBatchRenderer&) = delete;
    MeshBatchRenderer& operator=(const MeshBatchRenderer&) = delete;

    // Uploads this frame's instances; call once before the passes.
    void Upload(const RenderList& list);
    // Draws the batches of one kind (the opaque ones first, then the see-through ones).
    void Draw(const RenderList& list, const FrameView& frame, bool transparent);

    int lastDrawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    GpuMesh& MeshFor(const Mesh* mesh);

    GlProgram program_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<std::size_t> batchOffsets_;
    std::vector<RenderInstance> staging_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    int drawCalls_ = 0;
};

} // namespace Engine
