#pragma once

#include "platform/render/RenderList.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/FullScreenPass.h"
#include "platform/sdl/GlProgram.h"

namespace Engine {

// Draws the active water surfaces after the opaque geometry, slightly see-through so that what
// sinks stays faintly visible. Plain water is one flat tinted quad; Waves water is a grid moved
// by a few travelling sine waves in the vertex shader, with ripples in its normals, sky
// reflection at grazing angles, a sun glint and foam on the crests.
class WaterRenderer {
public:
    WaterRenderer();
    ~WaterRenderer();
    WaterRenderer(const WaterRenderer&) = delete;
    WaterRenderer& operator=(const WaterRenderer&) = delete;

    // normals: this frame's normals texture (0: none), for contact shadows and foam at rafts.
    // The water is shaded at half the frame's size each way, into a picture of its own, and laid
    // over the frame bilinearly where the stencil is 0: it is smooth enough that a quarter of the
    // fragments show no difference, and what floats marks its pixels so they are never covered.
    void Draw(const RenderList& list, const FrameView& frame, GLuint normals = 0);

private:
    struct Grid {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    static Grid MakeGrid(int cells);
    // Makes (or remakes at a new size) the half-size picture and binds its framebuffer.
    void BindPicture(int width, int height);

    GlProgram plain_;
    GlProgram waves_;
    Grid flat_;
    Grid grid_;
    FullScreenPass overlay_;
    GLuint picture_ = 0, pictureFramebuffer_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

} // namespace Engine
