#pragma once

namespace Engine {

class SettingsStore;

// The window's size and fullscreen state as remembered between launches, under keys of the
// front-end's own ("flotsam.window.*") so they never meet the game's stored progress.
struct WindowSettings {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Smaller windows cannot show the portrait UI legibly; larger ones are a stored mistake.
    static constexpr int kMinSide = 200;
    static constexpr int kMaxSide = 16384;

    static constexpr const char* kWidthKey = "flotsam.window.width";
    static constexpr const char* kHeightKey = "flotsam.window.height";
    static constexpr const char* kFullscreenKey = "flotsam.window.fullscreen";

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;

    // The stored values, each one falling back to the default when absent or out of range.
    static WindowSettings Load(const SettingsStore* store);
    void Save(SettingsStore* store) const;
};

} // namespace Engine
