/*
 * A key press or the static call points the camera at a temporary texture and raises a flag. Once
 * the camera has drawn, OnPostRender encodes the pixels, writes the PNG and calls Release, whether
 * or not the save worked. Release takes the texture off the camera and gives it back; OnDestroy
 * calls it too, for a capture still pending. A failed save ends as an error line in the log.
 */
#include "utility/ScreenshotHandler.h"

#include "platform/camera/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/Application.h"
#include "platform/services/FileOps.h"
#include "platform/services/PngWriter.h"
#include "platform/services/Timestamp.h"

#include <cerrno>
#include <exception>
#include <unistd.h>

namespace Velk::Utility {

namespace {

// Writes a new file at `wanted`, or beside it as "<stem>_2.png", "_3", ... when a capture of the
// same second is already there: a second press within one second must not wipe the first picture.
bool WriteNew(const std::filesystem::path& wanted, std::span<const std::uint8_t> png, std::string& error)
{
    const std::filesystem::path folder = wanted.parent_path();
    if (!Engine::FileOps::EnsureDirectory(folder, error)) return false;
    // The picture is written in full under a temporary name first, so a half-written file never
    // stands under the final name.
    const std::filesystem::path temp = Engine::FileOps::WriteTemporaryBeside(wanted, png, error);
    if (temp.empty()) return false;
    // For "a.png" the names tried are a.png, a_2.png, a_3.png and so on up to a_1000.png.
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path target =
            n == 1 ? wanted : folder / (wanted.stem().string() + "_" + std::to_string(n) + wanted.extension().string());
        if (Engine::FileOps::RenameNoReplace(temp, target, error)) {
            Engine::FileOps::SyncDirectory(folder);
            return true;
        }
        // Only a name already taken is worth another try; other failures would just repeat. errno
        // is read straight after the rename because later calls may change it.
        if (errno != EEXIST) break;
    }
    ::unlink(temp.c_str());
    if (error.empty()) error = "no free name beside " + wanted.string();
    return false;
}

} // namespace

std::filesystem::path ScreenshotHandler::FileFor(const std::filesystem::path& dataDirectory, const std::string& stamp)
{
    // The data directory followed by "/CameraScreenshot<stamp>.png".
    return std::filesystem::path(dataDirectory.string() + "/CameraScreenshot" + stamp + ".png");
}

void ScreenshotHandler::Awake()
{
    // With several handlers, the last one to wake serves the static calls.
    instance = this;
    myCamera = GetComponent<Engine::Camera>();
}

void ScreenshotHandler::OnDestroy()
{
    Release();
    // A newer handler may have taken over the pointer, and destroying this one must not clear it.
    if (instance == this) instance = nullptr;
}

void ScreenshotHandler::LateUpdate()
{
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::K) || Input::GetKeyDown(KeyCode::F12) || Input::GetKeyDown(KeyCode::Print))
        TakeScreenshot(Engine::Screen::width(), Engine::Screen::height());
}

// The size counts only when no capture is pending: asking for 1080 x 1920 and then 540 x 960
// before the draw gives one 1080 x 1920 picture.
void ScreenshotHandler::TakeScreenshot(int width, int height)
{
    Engine::Camera* camera = myCamera.get();
    if (!camera) {
        Engine::Debug::LogError("ScreenshotHandler on \"" + gameObject()->name +
                                "\" has no Camera on its object; no screenshot is taken");
        return;
    }
    // A second press before the first capture was drawn keeps the first one's texture.
    if (!target_) {
        target_ = Engine::RenderTexture::GetTemporary(width, height, 16);
        // OnPostRender reads the pixels back to encode them, so they must be available to the CPU.
        target_->readable = true;
    }
    camera->targetTexture = target_;
    takeScreenshotOnNextFrame = true;
}

void ScreenshotHandler::TakeScreenshot_Static(int width, int height)
{
    if (!instance) {
        Engine::Debug::LogError("No ScreenshotHandler in the scene: add one to the main camera to take screenshots");
        return;
    }
    instance->TakeScreenshot(width, height);
}

void ScreenshotHandler::OnPostRender()
{
    if (!takeScreenshotOnNextFrame) return;
    // Cleared before the work starts, so a failed capture is not tried again on the next frame.
    takeScreenshotOnNextFrame = false;
    if (!target_) return;

    std::string error;
    std::vector<std::uint8_t> png;
    if (target_->pixels.empty())
        error = "the camera drew nothing into the capture texture";
    else
        png = Engine::PngWriter::Encode(target_->width(), target_->height(), target_->pixels, error);
    std::filesystem::path file;
    try {
        file = FileFor(Engine::Application::dataPath(), Engine::Timestamp::Local("%Y-%m-%d_%H-%M-%S"));
    } catch (const std::exception& e) {
        // A data directory that cannot be used costs the picture, not the game.
        png.clear();
        error = e.what();
    }
    // An empty png means that nothing was drawn, encoding failed or the path could not be made; no
    // file is touched then.
    if (!png.empty() && WriteNew(file, png, error))
        Engine::Debug::Log("Saved CameraScreenshot.png");
    else
        Engine::Debug::LogError("Screenshot not saved" + (file.empty() ? std::string() : " to " + file.string()) + ": " + error);
    Release();
}

void ScreenshotHandler::Release()
{
    if (!target_) return;
    // Cleared only while it is still this capture's texture, so a target set by other code in the
    // meantime stays. It comes before the release, or the camera would go on drawing into a
    // texture already given back.
    if (Engine::Camera* camera = myCamera.get(); camera && camera->targetTexture == target_) camera->targetTexture.reset();
    Engine::RenderTexture::ReleaseTemporary(target_);
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::ScreenshotHandler, "Velk.Utility.ScreenshotHandler");
