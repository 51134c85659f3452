#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/GlProgram.h"

namespace Engine {

// Draws the particles of the render list as soft round camera-facing sprites, one instanced
// draw for all of them, after everything else so that fire glows over the hulls and the sea.
class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void Draw(const RenderList& list, const FrameView& frame);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<float> staging_;
};

} // namespace Engine
