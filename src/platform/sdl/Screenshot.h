#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// An RGBA picture, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Grabs what the current framebuffer shows and writes it out as PNG.
class Screenshot {
public:
    // The back buffer of the current GL context (call before the swap).
    static RgbaImage Capture(int width, int height);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void WritePng(const RgbaImage& image, const std::filesystem::path& file);
};

} // namespace Engine
