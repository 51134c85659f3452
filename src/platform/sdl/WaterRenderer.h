#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/GlProgram.h"

namespace Engine {

// Draws the active water surfaces after the opaque geometry, slightly see-through so that what
// sinks stays faintly visible. Plain water is one flat tinted quad; Waves water is a grid moved
// by a few travelling sine waves in the vertex shader, with sky reflection at grazing angles,
// a sun glint and foam on the crests.
class WaterRenderer {
public:
    WaterRenderer();
    ~WaterRenderer();
    WaterRenderer(const WaterRenderer&) = delete;
    WaterRenderer& operator=(const WaterRenderer&) = delete;

    // normals: this frame's normals texture (0: none), for contact shadows and foam at rafts.
    void Draw(const RenderList& list, const FrameView& frame, GLuint normals = 0);

private:
    struct Grid {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    static Grid MakeGrid(int cells);

    GlProgram program_;
    Grid flat_;
    Grid waves_;
};

} // namespace Engine
