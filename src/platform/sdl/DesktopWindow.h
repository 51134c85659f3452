#pragma once

#include "platform/sdl/WindowSettings.h"

#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace Engine {

// The SDL window with its OpenGL 3.3 core context: portrait by default, resizable, HiDPI
// aware (the drawable may have more pixels than the window has points), vsync on.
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

    // What to remember: the windowed size (not the fullscreen one) and the fullscreen flag.
    WindowSettings CurrentSettings() const;

    void Swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

} // namespace Engine
