#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace Engine {

template <class T>
class ComponentFields;

// The root of a screen-space UI tree. Layout is authored against a reference resolution
// (portrait 1080 x 1920) and scaled to the real screen by blending the width and height ratios
// in log space: scale = 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight).
// The log blend keeps a screen twice as wide and half as tall at scale 1 with match 0.5, which
// a plain average would not. The canvas always covers the whole screen; its own Transform does
// not move it.
//
// Only the outermost Canvas of a hierarchy counts as a root; a Canvas nested inside another
// is laid out as an ordinary rectangle and draws in its root's order.
class Canvas final : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 value);
    // 0 matches the width, 1 the height; values outside are clamped.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float value);
    // Expand instead of the blend: the scale at which the whole reference rectangle fits the
    // screen, so a portrait layout stays whole in a landscape window (the canvas grows wider)
    // and on tall phones (it grows taller).
    bool expand() const { return expand_; }
    void SetExpand(bool value) { expand_ = value; }
    // Higher orders draw on top and take the pointer first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units: the screen divided by the scale factor.
    Vector2 size() const;
    // The canvas rectangle in its own units, centred on its origin.
    Rect rect() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // CanvasToScreen with the scale read once, for a caller carrying many points: the scale
    // takes logarithms, and screen boxes are read for every label graphic each frame.
    struct ToScreen {
        Vector2 half;
        float scale = 1.0f;
        Vector2 operator()(Vector2 canvasPoint) const { return (canvasPoint + half) * scale; }
    };
    ToScreen ScreenMapping() const;

    bool isRootCanvas() const;
    // The root canvases that are enabled and active, lowest sorting order first (the earlier
    // created first among equal orders): the order in which they draw.
    static std::vector<Canvas*> ActiveRootCanvases();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(ComponentFields<Canvas>& f);

private:
    Vector2 referenceResolution_{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight_ = 0.5f;
    bool expand_ = false;
    int sortingOrder_ = 0;

    inline static std::vector<Ref<Canvas>> enabled_;
};

} // namespace Engine
