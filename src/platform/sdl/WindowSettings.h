#pragma once

namespace Engine {

class SettingsStore;

// The window's preferences as remembered between launches, under keys of the front-end's own
// ("flotsam.window.*") so they never meet the game's stored progress: size, place and display,
// fullscreen, and the drawing preferences a player may edit in the preferences file.
struct WindowSettings {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Smaller windows cannot show the portrait UI legibly; larger ones are a stored mistake.
    static constexpr int kMinSide = 200;
    static constexpr int kMaxSide = 16384;
    // A window placed further out than this is off every plausible arrangement of screens.
    static constexpr int kMaxCoordinate = 65536;
    // Frame caps: 0 follows the game's own rate, -1 is uncapped, otherwise frames per second.
    static constexpr int kFollowGameRate = 0;
    static constexpr int kUncapped = -1;
    static constexpr int kMinFrameCap = 15;
    static constexpr int kMaxFrameCap = 1000;
    static constexpr int kMinTextScale = 50;
    static constexpr int kMaxTextScale = 300;

    static constexpr const char* kWidthKey = "flotsam.window.width";
    static constexpr const char* kHeightKey = "flotsam.window.height";
    static constexpr const char* kFullscreenKey = "flotsam.window.fullscreen";
    static constexpr const char* kXKey = "flotsam.window.x";
    static constexpr const char* kYKey = "flotsam.window.y";
    static constexpr const char* kDisplayKey = "flotsam.window.display";
    static constexpr const char* kVsyncKey = "flotsam.window.vsync";
    static constexpr const char* kFrameCapKey = "flotsam.window.frame-cap";
    static constexpr const char* kTextScaleKey = "flotsam.window.text-scale";
    static constexpr const char* kRenderScaleKey = "flotsam.window.render-scale";

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;
    // The top-left corner in desktop coordinates; without one the window is centred on `display`.
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    int display = 0;
    bool vsync = true;
    int frameCap = kFollowGameRate;
    // Text size in percent of the designed size.
    int textScalePercent = 100;
    // The 3D scene's side in percent of the window's (25 to 100), or 0 for automatic (see RenderScale).
    int renderScalePercent = 0;

    // The stored values, each one falling back to the default when absent or out of range.
    static WindowSettings Load(const SettingsStore* store);
    void Save(SettingsStore* store) const;

    float textScale() const { return static_cast<float>(textScalePercent) / 100.0f; }
};

} // namespace Engine
