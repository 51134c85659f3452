#pragma once

#include "platform/sdl/WindowSettings.h"

#include <string>
#include <utility>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace Engine {

// The SDL window with its OpenGL 3.3 core context: portrait by default, resizable, HiDPI
// aware (the drawable may have more pixels than the window has points), opened where it was
// last (while that place is still on a screen), with the game's icon and vsync as preferred.
// Construction throws std::runtime_error with a message a player can act on.
class DesktopWindow {
public:
    DesktopWindow(const std::string& title, const WindowSettings& settings, bool hidden);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_GLContext context() const { return context_; }

    // Framebuffer pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    // Window points (what mouse events report).
    int width() const;
    int height() const;
    // Drawable pixels per window point.
    float pixelScale() const;

    bool isFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool isMinimized() const;

    // What to remember: the windowed size and place (not the fullscreen ones), the display,
    // the fullscreen flag, and the drawing preferences it was opened with.
    WindowSettings CurrentSettings() const;

    void Swap();

private:
    // Where SDL_CreateWindow should put the window for these settings.
    static std::pair<int, int> Placement(const WindowSettings& settings);
    void SetIcon();

    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool windowedPlaced_ = false;
    int windowedX_ = 0;
    int windowedY_ = 0;
};

} // namespace Engine
