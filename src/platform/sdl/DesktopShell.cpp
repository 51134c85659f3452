#include "platform/sdl/DesktopShell.h"

#include "platform/ads/AdMediation.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineLoop.h"
#include "platform/core/GamePause.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/ConsoleCommand.h"
#include "platform/services/DevConsole.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/PngWriter.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"
#include "platform/sdl/AdPanel.h"
#include "platform/sdl/ConsoleWindow.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/PreferencesFile.h"
#include "platform/sdl/RenderScale.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SceneTarget.h"
#include "platform/sdl/SdlAudioMixer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/UiPainter.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Engine {

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
constexpr float kFixedFrame = 1.0f / 60.0f;
// A frame longer than this (a drag of the window, a debugger stop) is taken as this long, so
// the game does not leap ahead afterwards.
constexpr float kLongestFrame = 0.1f;
// Lets scripts and window tests lose and regain the focus the way a player switching windows
// does, without depending on a window manager being there to move it.
const ConsoleCommand focusCommand("window.focus", "Act as if the window lost (0) or regained (1) the keyboard focus",
                                  std::function<void(float)>([](float focused) { DesktopShell::OnFocusChanged(focused != 0.0f); }));
// Mesa's software renderer shades with one thread per processor by default, and the thread that
// prepares each draw waits meanwhile. Measured on two cores: one thread more than the cores this
// process may run on keeps both busy (about 40 -> 48 fps at 540 x 960, 22 -> 24 at 1080 x 1920).
// A player's own LP_NUM_THREADS stands; hardware drivers never read it.
void SuggestSoftwareRendererThreads()
{
#if defined(__linux__)
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int cores = CPU_COUNT(&allowed);
    if (cores > 0) setenv("LP_NUM_THREADS", std::to_string(cores + 1).c_str(), 0);
#endif
}
} // namespace

void DesktopShell::OnFocusChanged(bool focused)
{
    if (focused) {
        GamePause::Set(PauseReason::FocusLost, false);
        return;
    }
    if (!Application::pauseOnFocusLoss() || GamePause::Has(PauseReason::FocusLost)) return;
    GamePause::Set(PauseReason::FocusLost, true);
    // The player comes back to the pause menu rather than to a game that runs on at once.
    GamePause::RequestMenu();
}

bool DesktopShell::DisplayAvailable()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
        // Only drivers that show a real window count; "dummy" and "offscreen" have nothing to show.
        std::string d = driver;
        return d != "dummy" && d != "offscreen";
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

DesktopShell::DesktopShell(ShellOptions options) : options_(std::move(options))
{
    // Before SDL loads the OpenGL driver, which reads it once.
    SuggestSoftwareRendererThreads();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display: use --headless (") + SDL_GetError() + ")");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");

    if (!options_.settings) {
        // Window and input preferences live in their own file in the config folder, apart from
        // the game's store of progress.
        preferences_ = std::make_unique<PreferencesFile>(Application::configPath() / PreferencesFile::kFileName);
        options_.settings = preferences_.get();
    }
    WindowSettings settings = WindowSettings::Load(options_.settings);
    // A capture is always taken at the default portrait size, whatever the player last chose.
    if (options_.frames > 0) settings = WindowSettings{};
    if (options_.width > 0 && options_.height > 0) {
        settings.width = options_.width;
        settings.height = options_.height;
    }
    window_ = std::make_unique<DesktopWindow>(options_.title, settings, options_.hidden);
    renderScalePercent_ = options_.renderScale >= 0 ? options_.renderScale : settings.renderScalePercent;

    console_ = options_.console ? options_.console : &Services::Console();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    fonts_.Load(settings.textScale());
    ImGui_ImplSDL2_InitForOpenGL(window_->handle(), window_->context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady_ = true;

    scene_ = std::make_unique<SceneRenderer>();
    sceneTarget_ = std::make_unique<SceneTarget>();
    painter_ = std::make_unique<UiPainter>(fonts_);
    consoleWindow_ = std::make_unique<ConsoleWindow>(*console_, fonts_);
    adPanel_ = std::make_unique<AdPanel>(fonts_);
    input_ = std::make_unique<DesktopInput>(Application::configPath());
    // A computer has no vibration motor: plain vibrations become a rumble of the gamepad.
    if (auto* haptics = dynamic_cast<HeadlessHaptics*>(&Services::Haptics()))
        haptics->SetVibrateFallback([input = input_.get()] { input->Rumble(0.6f, 0.25f); });
    SDL_StartTextInput();

    try {
        mixer_ = std::make_shared<SdlAudioMixer>();
        Services::SetAudioMixer(mixer_);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("The game plays silently: ") + e.what());
    }

    int target = Application::targetFrameRate();
    if (settings.frameCap == WindowSettings::kUncapped) target = 0;
    else if (settings.frameCap != WindowSettings::kFollowGameRate) target = settings.frameCap;
    else if (target <= 0) target = 60;
    pacer_.SetTarget(target);
    Application::SetIsHeadless(false);
    PublishScreenSize();
}

DesktopShell::~DesktopShell()
{
    if (window_ && options_.frames == 0) window_->CurrentSettings().Save(options_.settings);
    if (auto* haptics = dynamic_cast<HeadlessHaptics*>(&Services::Haptics())) haptics->SetVibrateFallback(nullptr);
    consoleWindow_.reset();
    adPanel_.reset();
    scene_.reset();
    sceneTarget_.reset();
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (mixer_) Services::SetAudioMixer(nullptr);
    mixer_.reset();
    input_.reset();
    window_.reset();
    SDL_Quit();
}

void DesktopShell::PublishScreenSize()
{
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // A minimised window reports no area; the last real size stays in force.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
    input_ ? input_->SetSurface(window_->pixelScale(), h) : void();
}

bool DesktopShell::PumpEvents()
{
    const ImGuiIO& io = ImGui::GetIO();
    input_->SetKeyboardCaptured(io.WantCaptureKeyboard || EventSystem::IsAnyInputFocused());
    // The advertisement panel and the console windows take presses before the game's UI.
    input_->SetPointerCaptured(io.WantCaptureMouse || Services::AdMediation().IsShowing());

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            PublishScreenSize();
        }
        // A capture shows the same frames whatever the desktop's focus does meanwhile.
        if (e.type == SDL_WINDOWEVENT && options_.frames == 0) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnFocusChanged(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) OnFocusChanged(true);
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool altEnter = (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
            if (sc == SDL_SCANCODE_F11 || altEnter) {
                window_->ToggleFullscreen();
                continue;
            }
            if (sc == SDL_SCANCODE_GRAVE || sc == SDL_SCANCODE_F1) {
                consoleWindow_->Toggle();
                // The console takes the keyboard from the next key on.
                input_->SetKeyboardCaptured(consoleWindow_->isOpen());
                continue;
            }
            if (sc == SDL_SCANCODE_ESCAPE && consoleWindow_->isOpen()) {
                consoleWindow_->SetOpen(false);
                continue;
            }
        }
        // The console key's typed character must not land in the console's input line.
        if (e.type == SDL_TEXTINPUT && (e.text.text[0] == '`' || e.text.text[0] == '~') && consoleWindow_->isOpen()) continue;
        input_->Handle(e);
    }
    return true;
}

void DesktopShell::RenderFrame(float time)
{
    const auto start = Clock::now();
    PublishScreenSize();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();

    Matrix4x4 view, projection;
    if (const Camera* cam = Camera::main()) {
        view = cam->worldToCameraMatrix();
        projection = cam->projectionMatrix();
    } else {
        // No camera in the scene: look down at the origin so there is still something to see.
        view = Matrix4x4::LookAt({0.0f, 30.0f, -22.0f}, Vector3::zero(), Vector3::up()).inverse();
        view.SetRow(2, view.GetRow(2) * -1.0f);
        projection = Matrix4x4::Perspective(50.0f, static_cast<float>(w) / static_cast<float>(std::max(1, h)), 0.3f, 500.0f);
    }
    // The scene may be drawn smaller and stretched; the projection keeps the window's shape.
    const RenderScale::Size sceneSize = RenderScale::For(renderScalePercent_, w, h);
    // Each part waits for the driver to finish it when parts are timed.
    auto lap = [this, mark = start](double& into) mutable {
        if (!stats_.partsTimed) return;
        Gl::Finish();
        const auto now = Clock::now();
        into += Seconds(now - mark) * 1000.0;
        mark = now;
    };
    const bool offScreen = sceneSize.scaled() && sceneTarget_->Bind(sceneSize.width, sceneSize.height);
    if (offScreen) {
        scene_->Render(FrameView::From(view, projection, sceneSize.width, sceneSize.height, time));
        lap(stats_.sceneMs);
        sceneTarget_->Present(w, h);
        lap(stats_.stretchMs);
    } else {
        scene_->Render(FrameView::From(view, projection, w, h, time));
        lap(stats_.sceneMs);
    }
    stats_.renderScale = offScreen ? sceneSize.scale : 1.0f;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList& back = *ImGui::GetBackgroundDrawList();
    painter_->Draw(back, window_->pixelScale(), h, Time::unscaledTime());
    if (const OnScreenStick* stick = input_->activeStick()) painter_->DrawStick(back, *stick, window_->pixelScale(), h);
    adPanel_->Draw(Services::AdMediation());
    consoleWindow_->Draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    lap(stats_.uiMs);
    rendered_ = true;
    stats_.renderMs += Seconds(Clock::now() - start) * 1000.0;
}

int DesktopShell::Run(EngineLoop& loop)
{
    loop.onRender = [this] { RenderFrame(Time::time()); };
    auto previousPaused = loop.paused;
    // The player's pause (Esc, P, Start, a lost focus) is GamePause, which the loop honours itself
    // while still running the menus; these hold everything.
    loop.paused = [this, previousPaused] {
        return window_->isMinimized() || Services::AdMediation().IsShowing() || (previousPaused && previousPaused());
    };

    const bool capture = options_.frames > 0;
    auto last = Clock::now();
    const auto runStart = last;
    int frame = 0;
    double simulation = 0.0;
    stats_.frameMs.clear();
    stats_.partsTimed = std::getenv("FLOTSAM_TIME_PARTS") != nullptr;
    while (true) {
        const auto now = Clock::now();
        if (frame > 0) stats_.frameMs.push_back(Seconds(now - last) * 1000.0);
        float dt = capture ? kFixedFrame : std::min(kLongestFrame, static_cast<float>(Seconds(now - last)));
        last = now;
        Input::NewFrame(dt);
        if (!PumpEvents()) break;

        if (window_->isMinimized()) {
            // Nothing to draw and the game holds still: wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        input_->Apply(loop.scene());

        rendered_ = false;
        const double renderBefore = stats_.renderMs;
        const auto stepStart = Clock::now();
        if (options_.stepFrame) {
            options_.stepFrame(loop, dt);
        } else {
            Services::AdMediation().Update(dt);
            loop.Step(dt);
        }
        const double stepMs = Seconds(Clock::now() - stepStart) * 1000.0;
        simulation += stepMs - (stats_.renderMs - renderBefore);
        // A paused game (an advertisement on screen) still shows its frame.
        if (!rendered_) RenderFrame(Time::time());

        const bool finalFrame = capture && frame + 1 >= options_.frames;
        if (finalFrame && !options_.screenshot.empty()) {
            RgbaImage image = Screenshot::Capture(window_->drawableWidth(), window_->drawableHeight());
            auto written = PngWriter::WritePng(options_.screenshot, image.width, image.height, image.pixels);
            if (!written) throw std::runtime_error("cannot write the screenshot: " + written.error);
            Debug::Log("Saved screenshot " + options_.screenshot.string());
        }
        const auto swapStart = Clock::now();
        window_->Swap();
        if (stats_.partsTimed) Gl::Finish();
        const double swapMs = Seconds(Clock::now() - swapStart) * 1000.0;
        stats_.renderMs += swapMs;
        stats_.presentMs += stats_.partsTimed ? swapMs : 0.0;
        ++frame;
        if (finalFrame) break;
        if (!capture) pacer_.Pace();
    }
    stats_.frames = frame;
    stats_.seconds = Seconds(Clock::now() - runStart);
    if (frame > 0) {
        stats_.simulationMs = simulation / frame;
        stats_.renderMs /= frame;
        for (double* part : {&stats_.sceneMs, &stats_.stretchMs, &stats_.uiMs, &stats_.presentMs}) *part /= frame;
    }
    loop.onRender = nullptr;
    loop.paused = previousPaused;
    GamePause::Set(PauseReason::FocusLost, false);
    return 0;
}

double ShellStats::FrameMsPercentile(double share) const
{
    if (frameMs.empty()) return 0.0;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::lround(rank))];
}

} // namespace Engine
