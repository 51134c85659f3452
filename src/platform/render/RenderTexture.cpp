/*
 * Holds a render target's size and optional CPU pixels, and counts the temporaries handed out.
 * GetTemporary raises the shared count and ReleaseTemporary lowers it.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int& InUse()
{
    static int count = 0;
    return count;
}

// Clamps before scaling, so out-of-range colours saturate; 0.5 gives 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(std::max(0, depthBits))
{
}

void RenderTexture::Fill(Color color)
{
    pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba, rgba + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    ++InUse();
    auto texture = std::make_shared<RenderTexture>(width, height, depthBits);
    texture->name = "TempBuffer";
    return texture;
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture>& texture)
{
    // Releasing empties the caller's pointer, so a second release through it does not lower the
    // count again. Other owners keep the texture alive.
    if (!texture) return;
    --InUse();
    texture.reset();
}

int RenderTexture::temporariesInUse() { return InUse(); }
void RenderTexture::ResetTemporaries() { InUse() = 0; }

} // namespace Engine
