#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA picture, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Grabs what the current framebuffer shows (PngWriter writes it out).
class Screenshot {
public:
    // The back buffer of the current GL context (call before the swap).
    static RgbaImage Capture(int width, int height);
};

} // namespace Engine
