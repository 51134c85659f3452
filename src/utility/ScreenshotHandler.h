#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <filesystem>

namespace Velk::Utility {

// Saves what its camera sees as a PNG in the data directory when K (or F12, or Print) goes
// down: the camera draws one frame into a texture of the asked size, and once it has drawn the
// picture is written as CameraScreenshot<local time>.png. The on-screen UI is not in it.
class ScreenshotHandler : public Engine::Behaviour, public Engine::IPostRenderHandler {
public:
    static inline ScreenshotHandler* instance = nullptr;

    Engine::Ref<Engine::Camera> myCamera;
    bool takeScreenshotOnNextFrame = false;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnPostRender() override;

    void TakeScreenshot(int width, int height);
    // The scene's handler takes one; without a handler in the scene only an error line is written.
    static void TakeScreenshot_Static(int width, int height);

    // Where a capture at `stamp` (local "yyyy-MM-dd_HH-mm-ss") goes in `dataDirectory`.
    static std::filesystem::path FileFor(const std::filesystem::path& dataDirectory, const std::string& stamp);

private:
    std::shared_ptr<Engine::RenderTexture> target_;
    void Release();
};

} // namespace Velk::Utility
