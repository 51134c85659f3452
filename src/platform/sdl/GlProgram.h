#pragma once

#include "platform/sdl/GlFunctions.h"

#include <string>
#include <string_view>

namespace Engine {

// One linked GLSL program. Compile and link errors throw std::runtime_error carrying the
// driver's log and the stage, since a broken shader is a build fault worth seeing in full.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string_view label, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    void Use() const { Gl::UseProgram(id_); }
    GLint Uniform(const char* name) const { return Gl::GetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

} // namespace Engine
