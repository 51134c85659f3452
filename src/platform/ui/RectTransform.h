#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>

namespace Engine {

class Canvas;
template <class T>
class ComponentFields;

// The rectangle of a UI object, beside its Transform. Anchors are fractions of the parent
// rectangle; the rectangle's size is the anchored span plus sizeDelta, placed so that its pivot
// sits at anchoredPosition from the anchor reference point. All values are canvas units.
//
// The Transform keeps the object's local position, rotation and scale; anchoredPosition is
// the layout value that survives a change of the parent's size. Both stay consistent: setting
// anchoredPosition (or anchors, pivot, size) rewrites the Transform's local x and y, and a
// local position written straight to the Transform (a marker sliding across the screen) is
// taken up as the new anchoredPosition the next time the rectangle is read. When both were
// authored in a template, anchoredPosition wins.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform or of the root
// Canvas; an ancestor without one passes its parent's rectangle through, moved by its
// Transform. An object that is not under a Canvas has a zero-sized parent and no screen area.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Sets sizeDelta on one axis so that the rectangle gets this size with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In own canvas units, relative to the pivot (so the pivot is the origin).
    Rect rect() const;
    // Axis-aligned bounds on the screen in pixels, origin bottom-left; zero when not under a Canvas.
    Rect ScreenRect() const;
    // The four corners on the screen (bottom-left, top-left, top-right, bottom-right).
    std::optional<std::array<Vector2, 4>> ScreenCorners() const;
    // A screen point in own coordinates (those of rect()); none when not under a Canvas or
    // collapsed to zero scale.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPixels) const;
    bool ContainsScreenPoint(Vector2 screenPixels) const;
    // How much larger this rectangle is drawn than its size says: its own and its parents' local
    // scales multiplied up to the root canvas (one when not under a Canvas).
    Vector2 CanvasScale() const;
    // The root Canvas this rectangle is laid out in, or null.
    Canvas* rootCanvas() const;

    // The rectangle of any UI node: its RectTransform's, its root Canvas's, or the pass-through
    // described above.
    static Rect RectOf(const Transform& node);

    static void DescribeFields(ComponentFields<RectTransform>& f);

private:
    struct Chain;

    // Brings the Transform and anchoredPosition into agreement (see the class comment).
    void Sync() const;
    // Sync() with the parent's rectangle already known.
    void SyncIn(const Rect& parentRect) const;
    // The rectangle this one is laid out in (RectOf the parent; empty without a parent).
    Rect ParentRect() const;
    // rect() inside a parent rectangle of that size, for a rectangle that is not a root canvas.
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Change(Vector2& field, Vector2 value);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{0.0f, 0.0f};
    // The local x, y this component last wrote, to tell an outside write from its own.
    mutable Vector2 written_{0.0f, 0.0f};
    mutable bool synced_ = false;
};

} // namespace Engine
