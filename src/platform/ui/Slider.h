#pragma once

#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;
template <class T>
class ComponentFields;

// A value between minValue and maxValue, left to right. Every write is clamped (and rounded
// to a whole number with wholeNumbers, halves to even); onValueChanged is raised when the stored
// value actually changes. Pressing or dragging sets the value from the pointer's x across the
// slider's own rectangle. The fill rectangle's right anchor and the handle's anchors follow
// the value, so drawing needs nothing more.
//
// A range authored backwards (min above max) clamps into the span between the two.
class Slider final : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range; 0 for an empty range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* value);

    void OnPointerDown(Vector2 screenPos) override;
    void OnDrag(Vector2 screenPos) override;
    // Brings an authored value into range, silently.
    void Awake() override;

    static void DescribeFields(ComponentFields<Slider>& f);

private:
    void Set(float value, bool notify);
    // Logs and refuses NaN and infinities, which would poison every later comparison.
    bool Accepts(const char* what, float value) const;
    float Clamp(float value) const;
    void SetFromPointer(Vector2 screenPos);
    void UpdateVisuals() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

} // namespace Engine
