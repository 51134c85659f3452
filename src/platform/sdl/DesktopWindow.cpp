#include "platform/sdl/DesktopWindow.h"

#include "platform/core/Debug.h"
#include "platform/sdl/GlFunctions.h"

#include <SDL.h>

#include <stdexcept>

namespace Engine {

DesktopWindow::DesktopWindow(const std::string& title, const WindowSettings& settings, bool hidden)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    windowedWidth_ = settings.width;
    windowedHeight_ = settings.height;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, WindowSettings::kMinSide, WindowSettings::kMinSide);

    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context (" + why +
                                 "); update the graphics driver, or try LIBGL_ALWAYS_SOFTWARE=1, or use --headless");
    }
    SDL_GL_MakeCurrent(window_, context_);
    std::string missing = Gl::Load();
    if (!missing.empty()) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error("the OpenGL driver lacks " + missing + "; OpenGL 3.3 is needed (or use --headless)");
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(Gl::GetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(Gl::GetString(GL_RENDERER)));
    if (settings.fullscreen) SetFullscreen(true);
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
    return w > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(w) : 1.0f;
}

void DesktopWindow::SetFullscreen(bool on)
{
    if (on == fullscreen_) return;
    if (on) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        // Desktop fullscreen keeps the display mode, so switching is instant and safe.
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Debug::LogWarning(std::string("Fullscreen is not available: ") + SDL_GetError());
            return;
        }
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    fullscreen_ = on;
}

bool DesktopWindow::isMinimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

WindowSettings DesktopWindow::CurrentSettings() const
{
    WindowSettings s;
    if (fullscreen_) {
        s.width = windowedWidth_;
        s.height = windowedHeight_;
    } else {
        SDL_GetWindowSize(window_, &s.width, &s.height);
    }
    s.fullscreen = fullscreen_;
    return s;
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

} // namespace Engine
