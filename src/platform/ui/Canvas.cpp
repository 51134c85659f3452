/*
 * Converts between screen pixels and canvas units, and keeps the static list of enabled canvases.
 * The conversions rest on scaleFactor, which reads the current screen size on each call, so
 * nothing needs updating after a resize. OnEnable and OnDisable maintain the list, from which
 * ActiveRootCanvases picks the usable roots in draw order.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/camera/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Canvas::SetReferenceResolution(Vector2 value)
{
    // The negated comparisons refuse NaN along with zero and negative sizes.
    if (!(value.x > 0.0f) || !(value.y > 0.0f)) {
        Debug::LogWarning("Canvas '" + gameObject()->name + "': reference resolution " + value.ToString() +
                          " must be positive in both axes; keeping " + referenceResolution_.ToString());
        return;
    }
    referenceResolution_ = value;
}

void Canvas::SetMatchWidthOrHeight(float value) { matchWidthOrHeight_ = Mathf::Clamp01(value); }

float Canvas::scaleFactor() const
{
    // Authored values bypass the setters; fall back to the reference size rather than divide by zero.
    const float refW = referenceResolution_.x > 0.0f ? referenceResolution_.x : kReferenceWidth;
    const float refH = referenceResolution_.y > 0.0f ? referenceResolution_.y : kReferenceHeight;
    // A 1920 x 1080 screen against the default reference gives min(1.78, 0.5625) = 0.5625, so the
    // canvas is about 3413 x 1920 units.
    if (expand_) return std::min(static_cast<float>(Screen::width()) / refW, static_cast<float>(Screen::height()) / refH);
    const float logW = std::log2(static_cast<float>(Screen::width()) / refW);
    const float logH = std::log2(static_cast<float>(Screen::height()) / refH);
    // A 2160 x 1920 screen against the default reference has logs 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * Mathf::Clamp01(matchWidthOrHeight_));
}

Vector2 Canvas::size() const
{
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Rect Canvas::rect() const
{
    const Vector2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

// The screen's origin is its bottom left corner and the canvas's its centre, hence the half size:
// at scale 1 on 1080 x 1920, pixel (540, 960) becomes (0, 0).
Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const { return screenPixels / scaleFactor() - size() * 0.5f; }

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const { return ScreenMapping()(canvasPoint); }

Canvas::ToScreen Canvas::ScreenMapping() const { return {size() * 0.5f, scaleFactor()}; }

bool Canvas::isRootCanvas() const
{
    // The search starts at the parent so that this canvas does not count as its own ancestor.
    const Transform* parent = transform()->parent();
    return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases()
{
    // Dead references go first, because the loop below dereferences each entry.
    std::erase_if(enabled_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : enabled_)
        if (c->isActiveAndEnabled() && !c->IsDestroying() && c->isRootCanvas()) out.push_back(c.get());
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // std::sort is not stable, so without the id canvases of equal order could change places
        // between calls.
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void Canvas::OnEnable()
{
    // A canvas listed twice would be returned twice, and its graphics hit twice.
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.emplace_back(this);
}

void Canvas::OnDisable()
{
    std::erase_if(enabled_, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::DescribeFields(ComponentFields<Canvas>& f)
{
    f.Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
        .Field("expand", &Canvas::expand_)
        .Field("sortingOrder", &Canvas::sortingOrder_);
}

FLOTSAM_COMPONENT(Canvas, "Canvas", [](auto& f) { Canvas::DescribeFields(f); });

} // namespace Engine
