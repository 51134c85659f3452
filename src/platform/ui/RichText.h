#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
};

bool operator==(const TextRun& a, const TextRun& b);

// The label markup: <color=#RRGGBB>..</color> (also #RRGGBBAA, #RGB, #RGBA, and the value in
// double quotes), <b>..</b> and <i>..</i>, nested. A tag only counts when it is closed in
// order; anything else that looks like a tag (an unknown name, a bad colour, a tag left open or
// closed out of order) is shown as the characters it is, so a typo in content stays visible
// instead of swallowing text.
//
// A colour tag sets the red, green and blue of its text; its alpha multiplies the label's own,
// so fading a label fades its coloured words too.
class RichText {
public:
    // Runs in reading order, adjacent runs of equal style merged, no empty runs.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The text without its markup, as the player reads it.
    static std::string PlainText(std::string_view text);
};

} // namespace Engine
