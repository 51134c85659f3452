#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/MeshBatchRenderer.h"
#include "platform/sdl/ParticleRenderer.h"
#include "platform/sdl/RenderTargets.h"
#include "platform/sdl/WaterRenderer.h"

namespace Engine {

// The 3D part of a frame. First every camera with a target texture draws into it, in depth
// order (the normals camera's replacement shader writes normals and heights, published to the
// other shaders as "_CameraNormalsTexture"); then the screen: it clears to the sky and draws, in
// order, the opaque instance batches below the water line, the afloat batches (decks, crew)
// marking the stencil, the water where they did not, the see-through batches (open-edge strips,
// faded hulls) and the particles. A framebuffer without stencil has the water drawn before the
// afloat batches instead. Each camera's
// post-render handlers hear of its draw. Needs a current OpenGL 3.3 context for its whole life.
class SceneRenderer {
public:
    SceneRenderer() = default;

    // Collects the scene into the render list and draws it into the current framebuffer.
    void Render(const FrameView& frame);

    const RenderList& list() const { return list_; }
    int lastDrawCalls() const { return meshes_.lastDrawCalls(); }

private:
    void RenderTargetCameras(float time);
    void DrawScene(const FrameView& frame, GLuint normals);
    static bool FramebufferHasStencil();
    GLuint NormalsTexture() const;

    RenderList list_;
    RenderTargets targets_;
    MeshBatchRenderer meshes_;
    WaterRenderer water_;
    ParticleRenderer particles_;
};

} // namespace Engine
