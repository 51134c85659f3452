#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace Engine {
class Camera;
class RenderTexture;
class Shader;
} // namespace Engine

namespace Velk::Utility {

// Gives the camera on its object a helper camera that draws the scene's surface normals into a
// texture before it, published as "_CameraNormalsTexture" for every shader to sample (contact
// shadows, foam where rafts meet the water, outlines).
class NormalsReplacementShader : public Engine::Behaviour {
public:
    static constexpr const char* kGlobalTextureName = "_CameraNormalsTexture";
    static constexpr const char* kCameraName = "Normals camera";

    std::shared_ptr<Engine::Shader> normalsShader;
    // The texture is this many times smaller than the camera's picture each way. The effects that
    // read it are soft, so half size looks the same and costs a quarter of the pixels to draw.
    int downsample = 2;
    // Made on the first frame.
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    Engine::Ref<Engine::Camera> camera;

    void Start() override;
};

} // namespace Velk::Utility
