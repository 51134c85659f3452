#include "platform/sdl/RenderTargets.h"

#include "platform/core/Debug.h"
#include "platform/render/RenderTexture.h"

#include <cstring>
#include <vector>

namespace Engine {

RenderTargets::~RenderTargets()
{
    for (auto& [key, entry] : entries_) Delete(entry.target);
}

void RenderTargets::Delete(Target& t)
{
    if (t.framebuffer) Gl::DeleteFramebuffers(1, &t.framebuffer);
    if (t.color) Gl::DeleteTextures(1, &t.color);
    if (t.depth) Gl::DeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void RenderTargets::Prune()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            Delete(it->second.target);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const RenderTargets::Target* RenderTargets::For(const std::shared_ptr<RenderTexture>& texture, bool mipmapped)
{
    auto it = entries_.find(texture.get());
    if (it != entries_.end() && !it->second.texture.expired()) {
        const Target& t = it->second.target;
        if (t.width == texture->width() && t.height == texture->height() && t.mipmapped == mipmapped) return t.framebuffer ? &t : nullptr;
        Delete(it->second.target);
    }
    Entry& entry = entries_[texture.get()];
    entry.texture = texture;
    Target& t = entry.target;
    t.width = texture->width();
    t.height = texture->height();
    t.mipmapped = mipmapped;

    Gl::GenTextures(1, &t.color);
    Gl::BindTexture(GL_TEXTURE_2D, t.color);
    // Eight bits even for the normals: a software rasteriser filters RGBA8 on its fast path and
    // half floats on a slow one, and the effects need no finer steps than 1/255.
    Gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The normals keep a mip chain: one look at a coarse level tells a shader whether anything
    // stands near enough to be worth its finer taps.
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmapped) {
        // The shaders read no level above kNormalsLevels - 1; a software rasteriser makes each
        // level with a draw of its own, so the rest of the chain would be paid for every frame.
        Gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kNormalsLevels - 1);
        Gl::GenerateMipmap(GL_TEXTURE_2D);
    }
    Gl::BindTexture(GL_TEXTURE_2D, 0);

    Gl::GenFramebuffers(1, &t.framebuffer);
    Gl::BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    Gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Every scene pass tests depth, so a texture asked for without a depth buffer still gets one.
    Gl::GenRenderbuffers(1, &t.depth);
    Gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // A scene drawn into the texture marks what floats in the stencil (the normals pass does not).
    const GLenum depthFormat = !mipmapped ? GL_DEPTH24_STENCIL8 : texture->depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    Gl::RenderbufferStorage(GL_RENDERBUFFER, depthFormat, t.width, t.height);
    Gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, t.depth);
    const GLenum status = Gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("The graphics driver cannot draw into a " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                        " texture (framebuffer status " + std::to_string(status) + "); that camera is skipped");
        Delete(t);
        t.width = texture->width();
        t.height = texture->height();
        t.mipmapped = mipmapped;
        return nullptr;
    }
    return &t;
}

GLuint RenderTargets::ColorOf(const RenderTexture* texture) const
{
    auto it = entries_.find(texture);
    return it == entries_.end() || it->second.texture.expired() ? 0 : it->second.target.color;
}

void RenderTargets::ReadBack(RenderTexture& texture) const
{
    auto it = entries_.find(&texture);
    if (it == entries_.end() || !it->second.target.framebuffer) return;
    const Target& t = it->second.target;
    const std::size_t row = static_cast<std::size_t>(t.width) * 4;
    texture.pixels.resize(row * static_cast<std::size_t>(t.height));
    Gl::BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    Gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl::ReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels.data());
    Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads the bottom row first.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < t.height / 2; ++y) {
        std::uint8_t* a = texture.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = texture.pixels.data() + static_cast<std::size_t>(t.height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < texture.pixels.size(); i += 4) texture.pixels[i] = 255;
}

void RenderTargets::UpdateMips(const Target& target)
{
    if (!target.mipmapped || target.color == 0) return;
    Gl::BindTexture(GL_TEXTURE_2D, target.color);
    Gl::GenerateMipmap(GL_TEXTURE_2D);
    Gl::BindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
