#pragma once

#include "platform/math/Vector2.h"

struct ImDrawList;
struct ImVec2;

namespace Engine {

class Image;
class OnScreenStick;
class Text;
class Transform;
class UiFonts;

// Draws the UI widget model into an ImGui draw list: every active root canvas in its sorting
// order, each hierarchy parents first and siblings in order, so later things cover earlier ones
// exactly as the model's hit testing assumes. Images are their colour, a vector icon for the
// sprite names VectorIcons knows, or a rounded panel for other sprites; filled images show their
// share; labels are laid out in their rectangles with their markup colours. Everything takes
// the canvas groups' alpha through Graphic::drawColor.
class UiPainter {
public:
    explicit UiPainter(const UiFonts& fonts) : fonts_(fonts) {}

    // pixelScale: drawable pixels per ImGui point; drawableHeight flips the model's y-up pixels.
    void Draw(ImDrawList& draw, float pixelScale, int drawableHeight, float time);
    // One hierarchy of a canvas, as Draw paints it there.
    void DrawTree(ImDrawList& draw, const Transform& root, float pixelScale, int drawableHeight, float time);
    // A label's text height in screen pixels before the player's text size: its font size on
    // the canvas's scale and on the label's own, so that a label drawn twice as large (its box
    // and all) has its text twice as large too.
    static float LabelPixels(const Text& text);
    // The floating stick: a ring where the press went down and the knob where it is dragged.
    void DrawStick(ImDrawList& draw, const OnScreenStick& stick, float pixelScale, int drawableHeight);

private:
    void Begin(float pixelScale, int drawableHeight, float time);
    ImVec2 ToPoints(Vector2 screen) const;
    void DrawNode(ImDrawList& draw, const Transform& node);
    void DrawImage(ImDrawList& draw, const Image& image);
    void DrawText(ImDrawList& draw, const Text& text);

    const UiFonts& fonts_;
    float pixelScale_ = 1.0f;
    float drawableHeight_ = 0.0f;
    float time_ = 0.0f;
};

} // namespace Engine
