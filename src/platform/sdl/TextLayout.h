#pragma once

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A piece of a label placed in its box: coordinates from the box's top-left corner, y down.
struct PlacedRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float x = 0.0f;
    float y = 0.0f;
};

// Breaks a label's styled runs into lines that fit its box (at spaces, and at the newlines the
// text carries) and places the lines by the label's alignment. A single word wider than the box
// gets a line of its own and overflows rather than being cut mid-word. Measuring is handed in,
// so the layout does not depend on any font library.
class TextLayout {
public:
    // Width of the text in the face of that style, at the size being laid out.
    using Measure = std::function<float(std::string_view text, bool bold, bool italic)>;

    // A line's height as a share of the font size, as the window paints labels.
    static constexpr float kLineHeight = 1.15f;

    // The share (0..1] of the font size at which the text's lines, unbroken, fit the box: each
    // line no wider than the box and all of them no higher. The measure and the line height
    // are those of the full size; text grows in proportion with its size.
    static float ShrinkToFit(const std::vector<TextRun>& runs, float boxWidth, float boxHeight, float lineHeight, const Measure& measure);

    static std::vector<PlacedRun> Place(const std::vector<TextRun>& runs, float boxWidth, float boxHeight, float lineHeight,
                                        TextAnchor alignment, const Measure& measure);
};

} // namespace Engine
