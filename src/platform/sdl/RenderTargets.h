#pragma once

#include "platform/sdl/GlFunctions.h"

#include <memory>
#include <unordered_map>

namespace Engine {

class RenderTexture;

// The framebuffers behind the scene's render textures, made on first use at the texture's size
// and deleted once the texture is gone. Needs the GL context for its whole life.
class RenderTargets {
public:
    // Mip levels kept for a normals target: the effects read levels 0 to 3 (see NormalsUniforms).
    static constexpr int kNormalsLevels = 4;

    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        bool mipmapped = false;
    };

    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The framebuffer of `texture` (RGBA8; with a mip chain when `mipmapped`, for the normals).
    // Null when the driver refuses it (the caller then skips that camera).
    const Target* For(const std::shared_ptr<RenderTexture>& texture, bool mipmapped);
    // The colour texture of `texture` if it was drawn into, else 0.
    GLuint ColorOf(const RenderTexture* texture) const;
    // Copies what the last draw left in `texture`'s framebuffer into its pixels, top row first, opaque.
    void ReadBack(RenderTexture& texture) const;
    // Rebuilds the coarser levels of a mipmapped target from what was just drawn into it.
    static void UpdateMips(const Target& target);
    // Drops the framebuffers of textures nobody holds any more.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> texture;
        Target target;
    };
    static void Delete(Target& t);
    std::unordered_map<const RenderTexture*, Entry> entries_;
};

} // namespace Engine
