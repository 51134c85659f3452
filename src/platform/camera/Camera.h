#pragma once

#include "platform/camera/Ray.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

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

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
    // "First" is in the order the cameras were enabled.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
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
    // Camera-space direction (x right, y up, +z ahead) through a viewport point, at unit depth.
    Vector3 LocalThroughViewport(float vx, float vy) const;
};

} // namespace Engine
