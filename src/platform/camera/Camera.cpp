/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen space. OnEnable and OnDisable maintain the list; main, allCameras and InDrawOrder read it
 * after pruning. Conversions read the transform and Screen on each call and take lens values
 * through SafeFov, SafeNear and SafeFar, so the authored fields stay untouched while the maths
 * gets usable numbers. Points in camera-local space have z pointing forward, whereas the matrices
 * flip it.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

FLOTSAM_COMPONENT(Camera, "Camera", [](auto& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("depthTextureMode", &Camera::depthTextureMode);
});

namespace {

constexpr float kMinFov = 0.01f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 1e-4f;
// Keeps points in the camera's own plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;

std::vector<Ref<Camera>>& Enabled()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Has to run before the list is walked, because the loops call through each Ref without testing
// it.
void Prune() { std::erase_if(Enabled(), [](const Ref<Camera>& c) { return !c; }); }

} // namespace

Camera* Camera::main()
{
    Prune();
    Camera* fallback = nullptr;
    for (const auto& ref : Enabled()) {
        Camera* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // The tag beats list order; without a tagged camera, the earliest enabled one that has no
        // replacement shader is returned.
        if (c->CompareTag("MainCamera")) return c;
        // A camera that draws normals into a texture is a helper of another, never the view.
        if (!fallback && !c->replacementShader()) fallback = c;
    }
    return fallback;
}

std::vector<Camera*> Camera::allCameras()
{
    Prune();
    std::vector<Camera*> out;
    for (const auto& ref : Enabled())
        if (ref->isActiveAndEnabled()) out.push_back(ref.get());
    return out;
}

std::vector<Camera*> Camera::InDrawOrder()
{
    std::vector<Camera*> out = allCameras();
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag)
{
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader()
{
    replacementShader_.reset();
    replacementTag_.clear();
}

// Transform, tag and place in the enabled list are not copied. Depth is, so both cameras tie in
// InDrawOrder until one of them changes.
void Camera::CopyFrom(const Camera& other)
{
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    backgroundColor = other.backgroundColor;
    depth = other.depth;
    depthTextureMode = other.depthTextureMode;
    targetTexture = other.targetTexture;
    replacementShader_ = other.replacementShader_;
    replacementTag_ = other.replacementTag_;
}

void Camera::NotifyPostRender()
{
    // Copied first: a handler may add or remove components of its own object.
    std::vector<Ref<Behaviour>> handlers;
    // Activity is tested only while collecting: a handler disabled by an earlier one in the same
    // pass is still called, while one whose Ref has become empty is skipped.
    for (Behaviour* b : gameObject()->GetComponents<Behaviour>())
        if (dynamic_cast<IPostRenderHandler*>(b) && b->isActiveAndEnabled()) handlers.emplace_back(b);
    for (const Ref<Behaviour>& b : handlers)
        if (b) dynamic_cast<IPostRenderHandler*>(b.get())->OnPostRender();
}

void Camera::Awake()
{
    // The negated tests also catch NaN. This only reports; the Safe functions substitute values at
    // each use.
    if (!(fieldOfView > kMinFov && fieldOfView < kMaxFov) || !(nearClipPlane > 0.0f) || !(farClipPlane > nearClipPlane))
        Debug::LogError("Camera on \"" + gameObject()->name + "\": needs 0 < fieldOfView < 179 and 0 < nearClipPlane < farClipPlane (got " +
                        std::to_string(fieldOfView) + ", " + std::to_string(nearClipPlane) + ", " +
                        std::to_string(farClipPlane) + "); fix its template. Using the nearest valid values.");
}

void Camera::OnEnable()
{
    Prune();
    Enabled().push_back(Ref<Camera>(this));
}

void Camera::OnDisable()
{
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// Clamping 200 gives 179, but NaN or infinity has no nearest value and becomes 60.
float Camera::SafeFov() const { return std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, kMinFov, kMaxFov) : 60.0f; }
float Camera::SafeNear() const { return nearClipPlane > kMinNear ? nearClipPlane : kMinNear; }
// The 0.1% margin keeps the two planes from coinciding in the projection. With near 0.3 and far
// 0.3 the result is 300.
float Camera::SafeFar() const { return farClipPlane > SafeNear() * 1.001f ? farClipPlane : SafeNear() * 1000.0f; }

Matrix4x4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }
Matrix4x4 Camera::ProjectionFor(float a) const { return Matrix4x4::Perspective(SafeFov(), a, SafeNear(), SafeFar()); }

Matrix4x4 Camera::cameraToWorldMatrix() const
{
    // Scale is fixed at one so that a scaled object does not distort the view. The z flip is
    // applied first, turning the matrix's backward z into the transform's forward z.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    // The inverse of a rigid pose with a z flip, built directly: no general inverse needed.
    const Quaternion inv = Quaternion::Inverse(transform()->rotation());
    // Undoes cameraToWorldMatrix in reverse order, the flip being its own inverse; change the two
    // together.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-transform()->position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const
{
    const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (worldPoint - transform()->position());
    const float tanHalf = std::tan(SafeFov() * Mathf::Deg2Rad * 0.5f);
    const float d = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    // With a 90 degree field of view (tanHalf 1) and aspect 2, local (1, 0.5, 2) gives (0.625,
    // 0.625, 2). z stays the signed forward distance, so a point behind the camera has negative z
    // and mirrored x and y; check z before using them.
    return {0.5f + 0.5f * local.x / (d * tanHalf * aspect()), 0.5f + 0.5f * local.y / (d * tanHalf), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const
{
    const Vector3 v = WorldToViewportPoint(worldPoint);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// Inverts the viewport mapping at forward distance 1. In the same setup (0.625, 0.625) gives (0.5,
// 0.25, 1), and multiplying by depth 2 restores (1, 0.5, 2).
Vector3 Camera::LocalThroughViewport(float vx, float vy) const
{
    const float tanHalf = std::tan(SafeFov() * Mathf::Deg2Rad * 0.5f);
    return {(2.0f * vx - 1.0f) * tanHalf * aspect(), (2.0f * vy - 1.0f) * tanHalf, 1.0f};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const
{
    // The input z is distance along the camera's forward axis, not along the ray; at z 0 every
    // viewport point lands on the camera's position.
    const Vector3 local = LocalThroughViewport(viewportPoint.x, viewportPoint.y) * viewportPoint.z;
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const
{
    return ViewportToWorldPoint({screenPoint.x / static_cast<float>(pixelWidth()),
                                 screenPoint.y / static_cast<float>(pixelHeight()), screenPoint.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const
{
    const Vector3 local = LocalThroughViewport(viewportPoint.x, viewportPoint.y);
    // The ray starts at the camera's position rather than on the near plane, and the input z is
    // ignored.
    return {transform()->position(), (transform()->rotation() * local).normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const
{
    return ViewportPointToRay({screenPoint.x / static_cast<float>(pixelWidth()),
                               screenPoint.y / static_cast<float>(pixelHeight()), 0.0f});
}

} // namespace Engine
