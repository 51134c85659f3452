/*
 * Builds, once at start, a render texture and a child camera that copies the camera on this object
 * and draws into that texture with the replacement shader. The texture is published under a global
 * name, where other shaders find it. A missing camera or shader is logged and nothing is built.
 * Size and camera settings are taken at that moment, so later changes to the source camera are not
 * carried over here.
 */
#include "utility/NormalsReplacementShader.h"

#include "platform/camera/Camera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderFields.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

#include <algorithm>
#include <string>

namespace Velk::Utility {

void NormalsReplacementShader::Start()
{
    Engine::Camera* source = GetComponent<Engine::Camera>();
    if (!source) {
        Engine::Debug::LogError("NormalsReplacementShader on \"" + gameObject()->name +
                                "\" needs a Camera on the same object; no normals are drawn");
        return;
    }
    if (!normalsShader) {
        Engine::Debug::LogError("NormalsReplacementShader on \"" + gameObject()->name + "\" has no normalsShader; set it to \"" +
                                Engine::Shader::kNormals + "\" in the scene");
        return;
    }
    // Zero would divide by zero below, and a negative value has no meaning as a size.
    if (downsample < 1) {
        Engine::Debug::LogWarning("NormalsReplacementShader on \"" + gameObject()->name + "\": downsample " +
                                  std::to_string(downsample) + " is below 1; drawing the normals at full size");
        downsample = 1;
    }
    // The division rounds down: 1080 pixels at downsample 2 give 540, while 1 pixel at 2 would
    // give 0, which max raises to 1.
    const int width = std::max(1, source->pixelWidth() / downsample);
    const int height = std::max(1, source->pixelHeight() / downsample);
    renderTexture = std::make_shared<Engine::RenderTexture>(width, height, 24);
    renderTexture->name = kGlobalTextureName;
    Engine::Shader::SetGlobalTexture(kGlobalTextureName, renderTexture);

    Engine::GameObject* holder = Engine::GameObject::Create(kCameraName);
    Engine::Camera* normals = holder->AddComponent<Engine::Camera>();
    // Copied before the target, shader and depth are set, so that the copy cannot overwrite them.
    normals->CopyFrom(*source);
    // At the source camera's own pose, so both see the same picture whatever the rig does.
    holder->transform()->SetParent(transform(), false);
    holder->transform()->SetLocalPosition(Engine::Vector3::zero());
    holder->transform()->SetLocalRotation(Engine::Quaternion::identity());
    normals->targetTexture = renderTexture;
    normals->SetReplacementShader(normalsShader, "RenderType");
    // The lower depth draws first, so the normals are ready when the source camera draws.
    normals->depth = source->depth - 1.0f;
    camera = normals;
}

} // namespace Velk::Utility

FLOTSAM_COMPONENT(Velk::Utility::NormalsReplacementShader, "Velk.Utility.NormalsReplacementShader", [](auto& f) {
    f.Field("normalsShader", &Velk::Utility::NormalsReplacementShader::normalsShader)
        .Field("downsample", &Velk::Utility::NormalsReplacementShader::downsample);
});
