#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Encodes RGBA8 pixels (rows top to bottom) as PNG and writes them without a half-written
// file ever being visible: the bytes go to a temporary file in the target folder, are
// synced, then renamed into place.
//
// The encoding is stb_image_write's (deflate with per-row filters): a frame of sea and UI comes
// out about a tenth of its raw size.
class PngWriter {
public:
    struct Result {
        bool ok = false;
        std::filesystem::path path;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    static constexpr const char* ScreenshotFolder = "screenshots";
    // Largest side accepted; beyond it the buffer is a mistake, not a picture.
    static constexpr int MaxSide = 16384;

    // The PNG bytes, or an empty vector and `error` when the size and buffer disagree.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba, std::string& error);

    // Writes (or replaces) exactly `path`, for --screenshot FILE.
    static Result WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);

    // Saves under <dataDirectory>/screenshots/ as screenshot-YYYYMMDD-HHMMSS-N.png (local
    // time, N the first number not taken), never replacing an earlier screenshot.
    static Result SaveScreenshot(const std::filesystem::path& dataDirectory, int width, int height,
        std::span<const std::uint8_t> rgba);
};

} // namespace Engine
