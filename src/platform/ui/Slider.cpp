/*
 * Holds a number within a range and mirrors it into the anchors of two optional rectangles.
 * Setters that take a number refuse non-finite input, then meet in Set, which clamps, stores,
 * moves the rectangles and only then raises onValueChanged. Presses and drags turn into a fraction
 * of the slider's width and reach Set through SetNormalizedValue. Changing a bound or wholeNumbers
 * runs the stored value through Set again, so that can change the value and notify too.
 */
#include "platform/ui/Slider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

float Slider::Clamp(float value) const
{
    // Sorting the bounds lets a backwards range work: minValue 10 with maxValue 0 clamps 12 to 10
    // and -3 to 0.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float v = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

bool Slider::Accepts(const char* what, float value) const
{
    if (std::isfinite(value)) return true;
    Debug::LogWarning("Slider '" + gameObject()->name + "': ignoring " + what + " " + std::to_string(value) +
                      "; it must be a finite number (the value stays " + std::to_string(value_) + ")");
    return false;
}

void Slider::Set(float value, bool notify)
{
    if (!Accepts("the value", value)) return;
    const float v = Clamp(value);
    // Compared after clamping: at value 1 in the range 0 to 1, setting 5 stores 1 again and raises
    // nothing.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value)
{
    if (!Accepts("minValue", value)) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value)
{
    if (!Accepts("maxValue", value)) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value)
{
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::normalizedValue() const
{
    if (minValue_ == maxValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value)
{
    if (!Accepts("the normalized value", value)) return;
    // Measured from minValue even when the range runs backwards: from 10 to 0, a fraction of 0.25
    // gives 7.5.
    Set(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(value), true);
}

void Slider::SetFillRect(RectTransform* value)
{
    fillRect_ = value;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value)
{
    handleRect_ = value;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const
{
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        // Only the x anchors follow the value; the authored y anchors are written back as they
        // were.
        fill->SetAnchorMin({0.0f, fill->anchorMin().y});
        fill->SetAnchorMax({n, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->SetAnchorMin({n, handle->anchorMin().y});
        handle->SetAnchorMax({n, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screenPos)
{
    const RectTransform* area = rectTransform();
    if (area == nullptr) return;
    const Rect r = area->rect();
    const std::optional<Vector2> local = area->ScreenPointToLocal(screenPos);
    if (!local || r.width <= 0.0f) return;
    // r.x is the left edge in local space: with x -100 and width 200, a local x of 50 gives 150 /
    // 200 = 0.75. A drag past either end is clamped by SetNormalizedValue.
    SetNormalizedValue((local->x - r.x) / r.width);
}

void Slider::OnPointerDown(Vector2 screenPos) { SetFromPointer(screenPos); }

void Slider::OnDrag(Vector2 screenPos) { SetFromPointer(screenPos); }

void Slider::Awake()
{
    // The described fields bind to the members themselves, so an authored value has passed through
    // neither Accepts nor Clamp yet.
    if (!std::isfinite(value_)) value_ = minValue_;
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::DescribeFields(ComponentFields<Slider>& f)
{
    f.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("interactable", &Slider::interactable_)
        .Field("targetGraphic", &Slider::targetGraphic_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("onValueChanged", &Slider::onValueChanged);
}

FLOTSAM_COMPONENT(Slider, "Slider", [](auto& f) { Slider::DescribeFields(f); });

} // namespace Engine
