#pragma once

#include "platform/sdl/FrameView.h"
#include "platform/sdl/GlProgram.h"

namespace Engine {

// Sun, ambient, fog and water-line uniforms shared by the lit, water and particle shaders, set
// from RenderSettings and the scene's main Light. Every program that uses them declares the
// block in kGlsl.
class LightingUniforms {
public:
    static const char* const kGlsl;
    static void Apply(const GlProgram& program, const FrameView& frame);
};

} // namespace Engine
