/*
 * Draws a texture with three vertices computed from gl_VertexID, with no vertex buffer: IDs 0, 1
 * and 2 land at (-1, -1), (3, -1) and (-1, 3) in clip space.
 */
#include "platform/sdl/FullScreenPass.h"

namespace Engine {

namespace {

// One triangle twice the viewport's size each way covers it with no diagonal seam to rasterise.
const char* const kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

} // namespace

// The vertex array stays empty, but the core profile still needs one bound to draw.
FullScreenPass::FullScreenPass() : program_("full-screen picture", kVertex, kFragment) { Gl::GenVertexArrays(1, &vao_); }

FullScreenPass::~FullScreenPass() { Gl::DeleteVertexArrays(1, &vao_); }

void FullScreenPass::Draw(GLuint texture) const
{
    program_.Use();
    // The sampler takes the texture unit's number, not the texture's name.
    Gl::Uniform1i(program_.Uniform("uPicture"), 0);
    Gl::ActiveTexture(GL_TEXTURE0);
    Gl::BindTexture(GL_TEXTURE_2D, texture);
    Gl::BindVertexArray(vao_);
    Gl::DrawArraysInstanced(GL_TRIANGLES, 0, 3, 1);
    Gl::BindVertexArray(0);
    Gl::BindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
