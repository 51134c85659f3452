/*
 * Opens an SDL window with an OpenGL context and keeps the two alive together. The constructor
 * works in a fixed order: the context attributes must precede the window, and the function
 * pointers must be loaded before the first Gl call. A failure to create the context or load the
 * functions releases what was already made before throwing. While fullscreen, the windowed size
 * and place are held in the windowed fields, from which SetFullscreen restores the window and
 * CurrentSettings reports it.
 */
#include "platform/sdl/DesktopWindow.h"

#include "platform/core/Debug.h"
#include "platform/sdl/AppIcon.h"
#include "platform/sdl/GlFunctions.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

DesktopWindow::DesktopWindow(const std::string& title, const WindowSettings& settings, bool hidden)
{
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The scene marks what floats in the stencil so the water is not drawn under it.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    settings_ = settings;
    windowedWidth_ = settings.width;
    windowedHeight_ = settings.height;
    const auto [x, y] = Placement(settings);
    window_ = SDL_CreateWindow(title.c_str(), x, y, settings.width, settings.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, WindowSettings::kMinSide, WindowSettings::kMinSide);
    SetIcon();

    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // The message is copied before the window is destroyed, since later SDL calls may replace
        // it. The destructor does not run when a constructor throws, so the window is released by
        // hand here and in the next failure branch.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context (" + why +
                                 "); update the graphics driver, or try LIBGL_ALWAYS_SOFTWARE=1, or use --headless");
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The Gl pointers are null until this has run, and the lookup needs the context that was just
    // made current.
    std::string missing = Gl::Load();
    if (!missing.empty()) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error("the OpenGL driver lacks " + missing + "; OpenGL 3.3 is needed (or use --headless)");
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise; off when the player says so.
    if (!settings.vsync) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(Gl::GetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(Gl::GetString(GL_RENDERER)));
    // Done last, so that SetFullscreen can record the size and place of the finished window before
    // it switches.
    if (settings.fullscreen) SetFullscreen(true);
}

std::pair<int, int> DesktopWindow::Placement(const WindowSettings& settings)
{
    const int displays = SDL_GetNumVideoDisplays();
    // A display that has since been unplugged gives way to the first one.
    const int display = settings.display < displays ? settings.display : 0;
    if (settings.hasPosition) {
        // The remembered place counts only while its title bar is on some screen still there;
        // otherwise the window would open where nobody can reach it.
        const SDL_Point grip{settings.x + std::min(settings.width, 64) / 2, settings.y + 8};
        for (int i = 0; i < displays; ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&grip, &bounds)) return {settings.x, settings.y};
        }
    }
    // Both coordinates take the same encoded value, which names the display and asks SDL to centre
    // the window on it.
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display))};
}

void DesktopWindow::SetIcon()
{
    RgbaImage icon = AppIcon::Draw(64);
    // The surface borrows the pixels of icon, so icon must outlive it. SDL keeps its own copy once
    // the icon is set, and freeing the surface leaves the pixels to icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogWarning(std::string("The window has no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

DesktopWindow::~DesktopWindow()
{
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

int DesktopWindow::drawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int DesktopWindow::width() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int DesktopWindow::height() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

float DesktopWindow::pixelScale() const
{
    int w = width();
    // A window 1280 points wide with 2560 drawable pixels gives 2.0. A width of zero gives 1.0
    // instead of a division by zero.
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void DesktopWindow::SetFullscreen(bool on)
{
    if (on == fullscreen_) return;
    if (on) {
        // Read before the switch, because afterwards SDL would report the fullscreen size and
        // place. If the switch fails, fullscreen_ stays false and a later call can try again.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        windowedPlaced_ = true;
        // Desktop fullscreen keeps the display mode, so switching is instant and safe.
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Debug::LogWarning(std::string("Fullscreen is not available: ") + SDL_GetError());
            return;
        }
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        if (windowedPlaced_) SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    fullscreen_ = on;
}

bool DesktopWindow::isMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

WindowSettings DesktopWindow::CurrentSettings() const
{
    // The drawing preferences are the player's, not the window's: they go back as they came.
    WindowSettings s = settings_;
    if (fullscreen_) {
        s.width = windowedWidth_;
        s.height = windowedHeight_;
        s.hasPosition = windowedPlaced_;
        s.x = windowedX_;
        s.y = windowedY_;
    } else {
        SDL_GetWindowSize(window_, &s.width, &s.height);
        SDL_GetWindowPosition(window_, &s.x, &s.y);
        s.hasPosition = true;
    }
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports failure as a negative index, which is stored as the first display.
    s.display = display >= 0 ? display : 0;
    s.fullscreen = fullscreen_;
    return s;
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

} // namespace Engine
