#pragma once

#include "platform/sdl/GlProgram.h"

namespace Engine {

// The normals pass as the lit and water shaders read it: a (half-size, mipmapped, RGBA8) texture
// of what floats, surface normals in rgb (packed 0..1) and heights in alpha ((world y + 2) / 4,
// 0 where nothing was drawn), on texture unit 1. kGlsl declares it with helpers for soft contact shadows, foam and outlines;
// every helper gives the plain look when the frame has no normals pass.
class NormalsUniforms {
public:
    static const char* const kGlsl;
    // texture 0: no normals this frame. width and height: the framebuffer being drawn.
    static void Apply(const GlProgram& program, GLuint texture, int width, int height);
};

} // namespace Engine
