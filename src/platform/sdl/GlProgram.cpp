/*
 * Compiles two shader stages, links them and owns the resulting program through id_, where 0 means
 * there is none. Moving hands the id over and leaves 0 behind, so a program is deleted by one
 * owner only. The function pointers must be loaded and a context current throughout.
 */
#include "platform/sdl/GlProgram.h"

#include <stdexcept>
#include <utility>

namespace Engine {

namespace {
GLuint Compile(std::string_view label, GLenum stage, std::string_view source)
{
    GLuint shader = Gl::CreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    const GLint length = static_cast<GLint>(source.size());
    Gl::ShaderSource(shader, 1, &text, &length);
    Gl::CompileShader(shader);
    GLint ok = 0;
    Gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        Gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        Gl::DeleteShader(shader);
        throw std::runtime_error(std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}
} // namespace

GlProgram::GlProgram(std::string_view label, std::string_view vertexSource, std::string_view fragmentSource)
{
    GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = Gl::CreateProgram();
    Gl::AttachShader(id_, vs);
    Gl::AttachShader(id_, fs);
    Gl::LinkProgram(id_);
    // Attached shaders are only marked here; the driver frees them together with the program.
    Gl::DeleteShader(vs);
    Gl::DeleteShader(fs);
    GLint ok = 0;
    Gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        Gl::GetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run after a throwing constructor, so the program is deleted
        // here.
        Gl::DeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string(label) + " shader does not link: " + log);
    }
}

GlProgram::~GlProgram()
{
    if (id_) Gl::DeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    if (this != &other) {
        if (id_) Gl::DeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

} // namespace Engine
