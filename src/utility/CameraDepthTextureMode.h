#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"

namespace Velk::Utility {

// Asks the camera on its own object for the extra pictures the scene's shaders read (depth,
// normals), as authored.
class CameraDepthTextureMode : public Engine::Behaviour {
public:
    Engine::DepthTextureMode depthTextureMode = Engine::DepthTextureMode::None;

    void Awake() override;
    // Call after changing depthTextureMode while running.
    void OnValidate();

private:
    void Apply();
};

} // namespace Velk::Utility
