/*
 * Keeps a UI rectangle's anchors on the screen's safe area. Awake does the first fit; Update then
 * compares the current safe area and screen size with those Fit last stored, and fits again only
 * on a difference.
 */
#include "ui/CanvasHelper.h"

#include "platform/camera/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"

namespace Velk::UI {

Engine::Rect CanvasHelper::SafeAnchors(const Engine::Rect& safe, float screenWidth, float screenHeight)
{
    // Written as negated tests so that a NaN size also falls back to the full screen.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return {0.0f, 0.0f, 1.0f, 1.0f};
    // A safe area reported partly off the screen is clipped to it.
    const float x0 = Engine::Mathf::Clamp01(safe.x / screenWidth), y0 = Engine::Mathf::Clamp01(safe.y / screenHeight);
    const float x1 = Engine::Mathf::Clamp01((safe.x + safe.width) / screenWidth);
    const float y1 = Engine::Mathf::Clamp01((safe.y + safe.height) / screenHeight);
    // Nothing is left after clipping, so the whole screen is used rather than an empty rectangle.
    // On 1080 x 1920, a full-width area with y 96 and height 1728 gives {0, 0.05, 1, 0.9}.
    if (x1 <= x0 || y1 <= y0) return {0.0f, 0.0f, 1.0f, 1.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasHelper::Awake()
{
    if (GetComponent<Engine::RectTransform>() == nullptr)
        Engine::Debug::LogError("CanvasHelper on \"" + gameObject()->name + "\" has no RectTransform to fit to the safe area");
    Fit();
}

void CanvasHelper::Update()
{
    const Engine::Rect safe = Engine::Application::safeArea();
    if (safe != fitted_ || width_ != static_cast<float>(Engine::Screen::width()) || height_ != static_cast<float>(Engine::Screen::height())) Fit();
}

void CanvasHelper::Fit()
{
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    fitted_ = Engine::Application::safeArea();
    width_ = static_cast<float>(Engine::Screen::width());
    height_ = static_cast<float>(Engine::Screen::height());
    const Engine::Rect anchors = SafeAnchors(fitted_, width_, height_);
    rect->SetAnchorMin(anchors.min());
    rect->SetAnchorMax(anchors.max());
    // With size delta and position at zero the rectangle matches its anchors exactly; leftover
    // authored offsets would push it off the safe area.
    rect->SetSizeDelta(Engine::Vector2::zero());
    rect->SetAnchoredPosition(Engine::Vector2::zero());
}

} // namespace Velk::UI

FLOTSAM_COMPONENT(Velk::UI::CanvasHelper, "Velk.UI.CanvasHelper", [](auto&) {});
