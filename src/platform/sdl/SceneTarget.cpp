/*
 * Keeps one framebuffer object with a colour and a depth-stencil renderbuffer, built on demand.
 * Bind makes or remakes it and leaves it bound for drawing; Present then blits the colour to
 * framebuffer 0, reading the size stored by the last successful build. A failed build is
 * remembered, so later calls to Bind return false at once, whatever the size.
 */
#include "platform/sdl/SceneTarget.h"

#include "platform/core/Debug.h"
#include "platform/sdl/GlFunctions.h"

#include <string>

namespace Engine {

SceneTarget::~SceneTarget() { Release(); }

// Zeroing the names lets a second call do nothing and makes the next Bind rebuild; failed_ is left
// as it is.
void SceneTarget::Release()
{
    if (framebuffer_ != 0) Gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0) Gl::DeleteRenderbuffers(1, &color_);
    if (depth_ != 0) Gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::Bind(int width, int height)
{
    if (failed_) return false;
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Release();
        Gl::GenFramebuffers(1, &framebuffer_);
        Gl::GenRenderbuffers(1, &color_);
        Gl::GenRenderbuffers(1, &depth_);
        Gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
        Gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        Gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        // The stencil bits let SceneRenderer mark floating meshes here before it lays the water.
        Gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        Gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
        Gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        Gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        Gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = Gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
        // Unbound before the status is tested, so a failure returns with the window's framebuffer
        // bound.
        Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("The scene is drawn at the window's full size: the driver cannot make a " + std::to_string(width) + " x " +
                              std::to_string(height) + " off-screen buffer (status " + std::to_string(status) + ")");
            Release();
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    Gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void SceneTarget::Present(int windowWidth, int windowHeight) const
{
    Gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    Gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The blit ignores the viewport but later drawing does not, and the scene had set it to its
    // own size.
    Gl::Viewport(0, 0, windowWidth, windowHeight);
}

} // namespace Engine
