#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A picture a camera draws into instead of the screen. The GPU side (a framebuffer of this size
// with a colour and, when depthBits > 0, a depth attachment) belongs to the renderer, which
// creates it on first use and drops it with the texture.
//
// `readable` asks the renderer to copy each drawing back into `pixels` (RGBA8, top row first):
// costly, so only a capture sets it. `drawCount` grows by one each time the texture is drawn into.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

    std::string name;
    bool readable = false;
    std::vector<std::uint8_t> pixels;
    std::uint64_t drawCount = 0;

    // Fills `pixels` with one colour: what a target shows after a draw without a GPU.
    void Fill(Color color);

    // A texture for one capture, handed back with ReleaseTemporary. Sizes below 1 become 1.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits);
    static void ReleaseTemporary(std::shared_ptr<RenderTexture>& texture);
    // How many temporaries are out now (a capture that never releases shows up here).
    static int temporariesInUse();
    static void ResetTemporaries();

private:
    int width_;
    int height_;
    int depthBits_;
};

} // namespace Engine
