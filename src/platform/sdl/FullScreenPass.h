#pragma once

#include "platform/sdl/GlProgram.h"

namespace Engine {

// Lays a texture over the whole viewport with one triangle, bilinearly filtered and with nothing
// else per pixel: the cheapest way a software rasteriser has to stretch or overlay a picture.
// Depth, stencil and blending are the caller's state. Needs a current OpenGL 3.3 context for its
// whole life.
class FullScreenPass {
public:
    FullScreenPass();
    ~FullScreenPass();
    FullScreenPass(const FullScreenPass&) = delete;
    FullScreenPass& operator=(const FullScreenPass&) = delete;

    void Draw(GLuint texture) const;

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

} // namespace Engine
