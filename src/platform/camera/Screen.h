#pragma once

namespace Engine {

// The size of the drawable area in pixels. The window sets it on start and on every resize; the
// headless runner keeps the portrait phone default that the UI canvas is designed for.
class Screen {
public:
    Screen() = delete;

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Both sides must be positive (std::invalid_argument otherwise): a minimised window reports 0,
    // and the caller should keep the last size instead.
    static void SetSize(int width, int height);
    static void Reset() { width_ = kDefaultWidth; height_ = kDefaultHeight; }

private:
    inline static int width_ = kDefaultWidth;
    inline static int height_ = kDefaultHeight;
};

} // namespace Engine
