/*
 * Turns anchors, pivot and size into rectangles, keeps them in step with the Transform, and
 * converts between own coordinates and screen pixels. A rectangle is found by recursing through
 * the parents towards the root canvas; the screen queries build a Chain instead, which makes that
 * walk once and syncs its nodes before their positions are read. Sync compares the Transform with
 * the position last written, so it has to run before a layout field changes as well as after.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

Canvas* RootCanvasOn(const Transform& t)
{
    // A canvas that is not a root counts as an ordinary node, so walks go on past it.
    Canvas* c = t.gameObject()->GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}

} // namespace

// The nodes from `start` up to (not including) its root canvas, bottom first, each with the
// rectangle it is laid out in. The rectangles are read top-down in one pass: reading each one
// through RectOf would walk to the canvas again for every node.
struct RectTransform::Chain {
    struct Node {
        const Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        Rect parentRect;
    };
    std::vector<Node> nodes;
    Canvas* canvas = nullptr;

    explicit Chain(const Transform& start)
    {
        for (const Transform* t = &start; t != nullptr; t = t->parent()) {
            if (Canvas* c = RootCanvasOn(*t)) {
                canvas = c;
                break;
            }
            nodes.push_back({t, t->gameObject()->GetComponent<RectTransform>(), {}});
        }
        // Without a canvas the nodes are dropped, so callers that only loop over them, such as
        // CanvasScale, do nothing.
        if (canvas == nullptr) {
            nodes.clear();
            return;
        }
        Rect above = canvas->rect();
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            it->parentRect = above;
            // A node without a RectTransform leaves this unchanged, so its children are laid out
            // in the same rectangle it got.
            if (it->rect != nullptr) above = it->rect->RectIn(above);
        }
        // Positions are read next; make every rectangle on the way agree with its Transform,
        // bottom first.
        for (const Node& n : nodes)
            if (n.rect != nullptr) n.rect->SyncIn(n.parentRect);
    }
};

namespace {

// The overlay is flat: rotations are applied in 3D and the depth dropped.
Vector2 ToParent(const Transform& t, Vector2 p)
{
    const Vector3 s = t.localScale();
    const Vector3 v = t.localRotation() * Vector3(p.x * s.x, p.y * s.y, 0.0f);
    const Vector3 lp = t.localPosition();
    return {lp.x + v.x, lp.y + v.y};
}

std::optional<Vector2> FromParent(const Transform& t, Vector2 p)
{
    const Vector3 s = t.localScale();
    // Dividing by a scale this close to zero would blow up the result, so a collapsed axis gives
    // no point.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return std::nullopt;
    const Vector3 lp = t.localPosition();
    const Vector3 v = Quaternion::Inverse(t.localRotation()) * Vector3(p.x - lp.x, p.y - lp.y, 0.0f);
    return Vector2(v.x / s.x, v.y / s.y);
}

} // namespace

Rect RectTransform::RectOf(const Transform& node)
{
    if (Canvas* c = RootCanvasOn(node)) return c->rect();
    if (auto* r = node.gameObject()->GetComponent<RectTransform>()) return r->RectIn(r->ParentRect());
    if (const Transform* parent = node.parent()) return RectOf(*parent);
    return {};
}

Rect RectTransform::ParentRect() const
{
    const Transform* parent = transform()->parent();
    return parent != nullptr ? RectOf(*parent) : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    // Only the parent's size matters here. For a 200 by 100 parent, anchors (0, 0) to (1, 0),
    // sizeDelta (-20, 30) and pivot (0.5, 0), the size is (180, 30) and the rectangle starts at
    // (-90, 0).
    const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const
{
    if (Canvas* c = RootCanvasOn(*transform())) return c->rect();
    return RectIn(ParentRect());
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    // The pivot picks the point within the anchored span: anchors 0.2 to 0.6 with pivot 0.5 give
    // 0.4, which in a parent starting at -100 and 200 wide is -20.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::Sync() const
{
    if (RootCanvasOn(*transform()) != nullptr) return;  // the canvas is placed by the screen
    SyncIn(ParentRect());
}

void RectTransform::SyncIn(const Rect& parentRect) const
{
    const Vector2 reference = AnchorReference(parentRect);
    const Vector3 lp = transform()->localPosition();
    const Vector2 local(lp.x, lp.y);
    // A position that differs from the last written one came from outside and becomes the new
    // offset: with reference 100 and offset -10, 90 was written; if the Transform now says 70, the
    // offset becomes -30. Before the first sync there is nothing to compare with, so the stored
    // offset wins.
    if (synced_ && local != written_) anchoredPosition_ = local - reference;
    const Vector2 target = reference + anchoredPosition_;
    if (local != target) transform()->SetLocalPosition({target.x, target.y, lp.z});
    written_ = target;
    synced_ = true;
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    // Settles an outside move first; otherwise the second Sync would take that move up and
    // overwrite the new value.
    Sync();
    anchoredPosition_ = value;
    Sync();
}

void RectTransform::Change(Vector2& field, Vector2 value)
{
    // An outside move has to be measured against the old reference point, which the new field
    // value may shift. The second Sync then places the Transform for the new layout while
    // anchoredPosition_ stays.
    Sync();
    field = value;
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 value) { Change(anchorMin_, value); }
void RectTransform::SetAnchorMax(Vector2 value) { Change(anchorMax_, value); }
void RectTransform::SetPivot(Vector2 value) { Change(pivot_, value); }
void RectTransform::SetSizeDelta(Vector2 value) { Change(sizeDelta_, value); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Rect parentRect = ParentRect();
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Inverts RectIn for one axis: for size 150 in a parent 200 wide with anchors 0 to 1, the
    // delta is -50; with equal anchors it is the size itself.
    delta[i] = size - parentRect.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    Change(sizeDelta_, delta);
}

std::optional<std::array<Vector2, 4>> RectTransform::ScreenCorners() const
{
    const Chain chain(*transform());
    if (chain.canvas == nullptr) return std::nullopt;
    // The chain is empty when this object holds the root canvas itself; otherwise its front node
    // is this object.
    const Rect r = chain.nodes.empty() ? chain.canvas->rect() : RectIn(chain.nodes.front().parentRect);
    std::array<Vector2, 4> corners{r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())};
    const Canvas::ToScreen toScreen = chain.canvas->ScreenMapping();
    for (Vector2& p : corners) {
        for (const Chain::Node& n : chain.nodes) p = ToParent(*n.transform, p);
        p = toScreen(p);
    }
    return corners;
}

Rect RectTransform::ScreenRect() const
{
    const auto corners = ScreenCorners();
    if (!corners) return {};
    Vector2 lo = (*corners)[0];
    Vector2 hi = lo;
    for (const Vector2& p : *corners) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::CanvasScale() const
{
    Vector2 scale(1.0f, 1.0f);
    for (const Chain::Node& n : Chain(*transform()).nodes) {
        const Vector3 s = n.transform->localScale();
        scale = {scale.x * std::fabs(s.x), scale.y * std::fabs(s.y)};
    }
    return scale;
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPixels) const
{
    const Chain chain(*transform());
    if (chain.canvas == nullptr) return std::nullopt;
    Vector2 p = chain.canvas->ScreenToCanvas(screenPixels);
    // Goes the opposite way to ScreenCorners, from the canvas down to this node.
    for (auto it = chain.nodes.rbegin(); it != chain.nodes.rend(); ++it) {
        const std::optional<Vector2> inner = FromParent(*it->transform, p);
        if (!inner) return std::nullopt;
        p = *inner;
    }
    return p;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPixels) const
{
    const std::optional<Vector2> local = ScreenPointToLocal(screenPixels);
    return local && rect().Contains(*local);
}

Canvas* RectTransform::rootCanvas() const
{
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        if (Canvas* c = RootCanvasOn(*t)) return c;
    return nullptr;
}

void RectTransform::DescribeFields(ComponentFields<RectTransform>& f)
{
    f.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

FLOTSAM_COMPONENT(RectTransform, "RectTransform", [](auto& f) { RectTransform::DescribeFields(f); });

} // namespace Engine
