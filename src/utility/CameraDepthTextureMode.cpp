/*
 * Copies the authored depth texture mode onto the camera beside it, once on waking and again
 * whenever OnValidate is called. The camera is looked up afresh each time, so no reference is kept
 * between calls.
 */
#include "utility/CameraDepthTextureMode.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Velk::Utility {

void CameraDepthTextureMode::Awake() { Apply(); }

void CameraDepthTextureMode::OnValidate() { Apply(); }

void CameraDepthTextureMode::Apply()
{
    if (auto* camera = GetComponent<Engine::Camera>()) {
        camera->depthTextureMode = depthTextureMode;
        return;
    }
    // Without a camera the setting has no effect, so the log names the object.
    Engine::Debug::LogError("CameraDepthTextureMode on \"" + gameObject()->name +
                            "\" needs a Camera on the same object; add one or move this component to the camera");
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::CameraDepthTextureMode, "Velk.Utility.CameraDepthTextureMode", [](auto& f) {
    f.Field("depthTextureMode", &Velk::Utility::CameraDepthTextureMode::depthTextureMode);
});
