/*
 * Turns a UI hierarchy into ImGui draw-list shapes and text. Each public drawing call first hands
 * the frame's scale, height and time to Begin, and the helpers below read them from the members.
 * DrawNode then recurses through the tree and passes images to DrawImage and labels to DrawText,
 * which convert their rectangles with ToPoints before emitting anything. The focus ring and the
 * text caret come from the global UiNavigation and EventSystem state, looked up while the matching
 * graphic is drawn.
 */
#include "platform/sdl/UiPainter.h"

#include "platform/core/GameObject.h"
#include "platform/input/OnScreenStick.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/UiFonts.h"
#include "platform/sdl/VectorIcons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNavigation.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Engine {

namespace {
ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f))); }
} // namespace

// Flips y and divides by the scale, so Begin must have run for this frame. With a height of 1080
// and a scale of 2, the pixel (200, 980) becomes the point (100, 50).
ImVec2 UiPainter::ToPoints(Vector2 screen) const
{
    return {screen.x / pixelScale_, (drawableHeight_ - screen.y) / pixelScale_};
}

void UiPainter::Begin(float pixelScale, int drawableHeight, float time)
{
    // The scale is a divisor throughout, so zero or a negative value falls back to 1.
    pixelScale_ = pixelScale > 0.0f ? pixelScale : 1.0f;
    drawableHeight_ = static_cast<float>(drawableHeight);
    time_ = time;
}

void UiPainter::Draw(ImDrawList& draw, float pixelScale, int drawableHeight, float time)
{
    Begin(pixelScale, drawableHeight, time);
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) DrawNode(draw, *canvas->transform());
}

void UiPainter::DrawTree(ImDrawList& draw, const Transform& root, float pixelScale, int drawableHeight, float time)
{
    Begin(pixelScale, drawableHeight, time);
    DrawNode(draw, root);
}

// Multiplies three factors: font size 30 on a canvas scale of 2 and a label scale of 1.5 gives 90
// pixels. Just the vertical scale counts. A label without a canvas or rectangle yields 0.
float UiPainter::LabelPixels(const Text& text)
{
    const Canvas* canvas = text.canvas();
    const RectTransform* rt = text.rectTransform();
    if (canvas == nullptr || rt == nullptr) return 0.0f;
    return static_cast<float>(text.fontSize()) * canvas->scaleFactor() * rt->CanvasScale().y;
}

void UiPainter::DrawNode(ImDrawList& draw, const Transform& node)
{
    const GameObject* go = node.gameObject();
    // An inactive object ends the walk for its whole subtree, whereas a disabled graphic below
    // hides just itself and its children are still drawn.
    if (!go || !go->activeInHierarchy()) return;
    for (const Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(g)) DrawImage(draw, *image);
        else if (auto* text = dynamic_cast<const Text*>(g)) DrawText(draw, *text);
    }
    for (const Transform* child : node.children()) DrawNode(draw, *child);
}

namespace {
// A widget's graphic shows its state: greyed while it cannot be pressed, darker while held.
Color StateTint(const Image& image, Color color)
{
    const auto* widget = image.gameObject()->GetComponent<Selectable>();
    // The tint is for the one image its widget names as target graphic; other images on the object
    // keep their colour.
    if (widget == nullptr || widget->targetGraphic() != &image) return color;
    // Tested before the pressed state, so a widget that is held while not interactable shows grey.
    if (!widget->IsInteractable()) {
        // The weights add up to 1, so white stays 1 and ends at 0.7, while pure red gives 0.3 and
        // ends at 0.21.
        const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        return {grey * 0.7f, grey * 0.7f, grey * 0.7f, color.a * 0.6f};
    }
    if (widget->IsPressed()) return {color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    return color;
}
} // namespace

void UiPainter::DrawImage(ImDrawList& draw, const Image& image)
{
    const Color color = StateTint(image, image.drawColor());
    // Leaves before the focus ring too, so a fully transparent target graphic shows no ring.
    if (color.a <= 0.0f) return;
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    auto corners = rt->ScreenCorners();
    if (!corners) return;
    const ImU32 col = ToU32(color);
    // Corners come bottom-left, top-left, top-right, bottom-right.
    ImVec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPoints((*corners)[static_cast<std::size_t>(i)]);
    // The y flip swaps top and bottom and a rotation can reorder the corners, so the box is taken
    // from the extremes of all four.
    ImVec2 min(std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}));
    ImVec2 max(std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y}));

    if (image.type() == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        switch (image.fillMethod()) {
        // A box from x 100 to 300 at a fill of 0.25 ends at 150. The vertical case moves min.y
        // instead, because y grows downwards here and the fill has to rise from the bottom.
        case FillMethod::Horizontal: max.x = min.x + (max.x - min.x) * f; break;
        case FillMethod::Vertical: min.y = max.y - (max.y - min.y) * f; break;
        case FillMethod::Radial360: {
            const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
            const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
            // A quarter turn back from the x axis is twelve o'clock, and with y pointing down
            // growing angles run clockwise.
            const float start = -3.14159265f / 2.0f;
            draw.PathLineTo(c);
            // Segments follow the share, 24 for a half, with at least 6 so that a thin slice keeps
            // a curved edge.
            draw.PathArcTo(c, r, start, start + 2.0f * 3.14159265f * f, std::max(6, static_cast<int>(48 * f)));
            draw.PathFillConvex(col);
            return;
        }
        }
    }
    // The control the keys would press: a bright ring around it.
    if (const Selectable* focused = UiNavigation::focused(); focused != nullptr && focused->targetGraphic() == &image) {
        // Six points at scales of 1 and above; below that the padding grows to stay six drawable
        // pixels, so a scale of 0.5 gives 12 points.
        const float pad = 6.0f / pixelScale_ * std::max(1.0f, pixelScale_);
        const ImVec2 a(min.x - pad, min.y - pad), b(max.x + pad, max.y + pad);
        draw.AddRect(a, b, IM_COL32(255, 236, 120, 255), std::min(b.x - a.x, b.y - a.y) * 0.18f, 0, std::max(3.0f, (max.y - min.y) * 0.04f));
    }
    // Icons get the upright bounding box, already cut down by a partial fill, so they are fitted
    // into it and not rotated.
    if (VectorIcons::Draw(draw, image.sprite(), min, max, col)) return;
    const bool axisAligned = std::fabs(p[0].x - p[1].x) < 0.5f && std::fabs(p[1].y - p[2].y) < 0.5f;
    if (!image.sprite().empty() && axisAligned) {
        // Named sprites without art are the game's buttons and panels: round them off.
        draw.AddRectFilled(min, max, col, std::min(max.x - min.x, max.y - min.y) * 0.18f);
    } else if (image.type() == ImageType::Filled || axisAligned) {
        // Filled images come here even when rotated, since the fill changed min and max but not
        // the corners the quad uses.
        draw.AddRectFilled(min, max, col);
    } else {
        draw.AddQuadFilled(p[0], p[1], p[2], p[3], col);
    }
}

void UiPainter::DrawText(ImDrawList& draw, const Text& text)
{
    const RectTransform* rt = text.rectTransform();
    const Canvas* canvas = text.canvas();
    if (!rt || !canvas) return;
    const Color base = text.drawColor();
    if (base.a <= 0.0f) return;
    const Rect r = rt->ScreenRect();
    // The rectangle's y is its lower edge in the y-up model, so the top is y plus height.
    const ImVec2 topLeft = ToPoints({r.x, r.y + r.height});
    const float boxWidth = r.width / pixelScale_, boxHeight = r.height / pixelScale_;
    // 90 label pixels at a pixel scale of 2 and a text scale of 1.2 make 54 points.
    float size = LabelPixels(text) / pixelScale_ * fonts_.textScale();
    if (size < 1.0f) return;

    // Runs() carries the label's own colour; the canvas groups' alpha comes on top.
    std::vector<TextRun> runs = text.Runs();
    // Divides the label's own alpha back out so it isn't applied twice: 0.25 drawn over 0.5 own
    // leaves 0.5 for the groups.
    const float groupAlpha = text.color().a > 0.0f ? base.a / text.color().a : 0.0f;
    for (auto& run : runs) run.color.a *= groupAlpha;

    // Captures size by reference: ShrinkToFit measures at full size, while Place and the caret
    // position below see the shrunk one.
    auto measure = [&](std::string_view s, bool bold, bool italic) {
        return fonts_.label(bold, italic)->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
    };
    if (text.singleLine()) {
        const float fullSize = size;
        size *= TextLayout::ShrinkToFit(runs, boxWidth, boxHeight, fullSize * TextLayout::kLineHeight, measure);
        if (size < 1.0f) return;
    }
    const float lineHeight = size * TextLayout::kLineHeight;
    auto placed = TextLayout::Place(runs, boxWidth, boxHeight, lineHeight, text.alignment(), measure);
    float endX = topLeft.x, endY = topLeft.y;
    for (const PlacedRun& run : placed) {
        const ImVec2 at(topLeft.x + run.x, topLeft.y + run.y);
        draw.AddText(fonts_.label(run.bold, run.italic), size, at, ToU32(run.color), run.text.c_str(), run.text.c_str() + run.text.size());
        endX = at.x + measure(run.text, run.bold, run.italic);
        endY = at.y;
    }

    // The caret of the field being typed into, after its text, blinking twice a second.
    if (const InputField* field = EventSystem::focusedInput(); field && field->textComponent() == &text) {
        if (std::fmod(time_, 1.0f) < 0.5f) {
            if (placed.empty()) {
                float x = topLeft.x;
                // The alignment is read as row times 3 plus column. A value of 4 puts the caret of
                // an empty field at half the width and halfway down the spare height; 8 puts it at
                // the bottom right.
                if (static_cast<int>(text.alignment()) % 3 == 1) x += boxWidth * 0.5f;
                if (static_cast<int>(text.alignment()) % 3 == 2) x += boxWidth;
                endX = x;
                endY = topLeft.y + (boxHeight - lineHeight) * (static_cast<float>(static_cast<int>(text.alignment()) / 3) * 0.5f);
            }
            // At size 40 the caret is 2.4 points wide and runs from 4 to 42 points below the
            // line's top.
            draw.AddRectFilled(ImVec2(endX + 1.0f, endY + size * 0.1f), ImVec2(endX + 1.0f + std::max(1.0f, size * 0.06f), endY + size * 1.05f),
                               ToU32(base));
        }
    }
}

void UiPainter::DrawStick(ImDrawList& draw, const OnScreenStick& stick, float pixelScale, int drawableHeight)
{
    // Passes the stored time back in, so drawing the stick leaves the caret's clock alone.
    Begin(pixelScale, drawableHeight, time_);
    const ImVec2 origin = ToPoints(stick.Origin());
    const ImVec2 knob = ToPoints(stick.KnobPosition());
    const float radius = stick.radius / pixelScale_;
    draw.AddCircleFilled(origin, radius, IM_COL32(255, 255, 255, 40), 48);
    draw.AddCircle(origin, radius, IM_COL32(255, 255, 255, 140), 48, 3.0f);
    draw.AddCircleFilled(knob, radius * 0.42f, IM_COL32(255, 255, 255, 170), 32);
    draw.AddCircle(knob, radius * 0.42f, IM_COL32(40, 60, 80, 120), 32, 2.0f);
}

} // namespace Engine
