#pragma once

#include "platform/camera/Ray.h"
#include "platform/content/EnumName.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class RenderTexture;
class Shader;

// Extra pictures a camera is asked to make beside its colour image, as flags.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

inline constexpr EnumName<DepthTextureMode> kDepthTextureModeNames[] = {
    {"None", DepthTextureMode::None},
    {"Depth", DepthTextureMode::Depth},
    {"DepthNormals", DepthTextureMode::DepthNormals},
    {"MotionVectors", DepthTextureMode::MotionVectors},
};
constexpr std::span<const EnumName<DepthTextureMode>> EnumNames(DepthTextureMode) { return kDepthTextureModeNames; }

// Behaviours on a camera's object that want to hear when that camera has drawn a frame (into the
// screen or its target texture). The renderer tells them right after the camera's draw.
class IPostRenderHandler {
public:
    virtual ~IPostRenderHandler() = default;
    virtual void OnPostRender() = 0;
};

// A perspective view of the scene from its object's transform (scale ignored).
//
// Conventions: the camera looks along its transform's forward (+z in the world, like every other
// object). worldToCameraMatrix() maps the world into an OpenGL eye space: right-handed, x right,
// y up, looking down -z, so a point d units ahead has eye z = -d. projectionMatrix() is the GL
// perspective for that eye space, putting the near plane at clip z -1 and the far plane at +1.
// Both are column-major Matrix4x4 and can go to glUniformMatrix4fv as they are.
//
// Viewport points: x and y in [0, 1] from the bottom-left of the screen, z the distance in front
// of the camera along its forward axis (negative behind it). Screen points are the same in pixels
// of Screen's size. A point behind the camera projects through the eye, so its x and y come out
// mirrored; callers that care test z first.
class Camera : public Behaviour {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    // Draw order: lower depth renders first.
    float depth = 0.0f;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // Set: the camera draws into this texture instead of the screen (before the screen's camera,
    // in depth order). The main camera given a target for a capture still shows on the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // Every opaque thing is drawn with `shader` instead of its own; `tag` is the shader tag that
    // picks the replacement ("RenderType"; the built-in shaders all carry it).
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& replacementShader() const { return replacementShader_; }
    const std::string& replacementTag() const { return replacementTag_; }

    // Takes over every setting of `other` (view, clip planes, colour, depth, depth-texture mode,
    // target, replacement); not its object's pose, name or tag.
    void CopyFrom(const Camera& other);

    // Tells the IPostRenderHandler behaviours on this object that the camera has drawn.
    void NotifyPostRender();

    // Enabled cameras in draw order: depth, then the order they were enabled.
    static std::vector<Camera*> InDrawOrder();

    // The first enabled camera tagged "MainCamera", else the first enabled camera that draws the
    // scene as it looks (no replacement shader), else null. "First" is in the order the cameras
    // were enabled.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    // The same view for a picture of another shape (a target texture).
    Matrix4x4 ProjectionFor(float aspect) const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // z of the argument is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    // From the camera's position through the point (z of the argument is ignored).
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Clip values usable even when the authored ones are not (Awake reports those).
    float SafeFov() const;
    float SafeNear() const;
    float SafeFar() const;
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
    // Camera-space direction (x right, y up, +z ahead) through a viewport point, at unit depth.
    Vector3 LocalThroughViewport(float vx, float vy) const;
};

} // namespace Engine
