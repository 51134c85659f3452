/*
 * Lays out styled text using only the widths that the caller's Measure reports. Place first cuts
 * the runs into words and single spaces and fills lines greedily, then walks the lines from the
 * top, offsets each by the alignment and joins neighbours of one style into PlacedRuns.
 * ShrinkToFit is a separate calculation that breaks at newlines only and returns a factor for the
 * font size.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

// The style points into the caller's runs, so a piece is valid only while Place is running.
struct Piece {
    std::string text;
    const TextRun* style;
    float width;
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
};

// Both rely on TextAnchor counting three to a row from the top left: value 5 gives column 2
// (right) and row 1 (middle).
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

} // namespace

float TextLayout::ShrinkToFit(const std::vector<TextRun>& runs, float boxWidth, float boxHeight, float lineHeight, const Measure& measure)
{
    float widest = 0.0f, width = 0.0f;
    int lines = 1;
    for (const TextRun& run : runs) {
        std::size_t from = 0;
        // The <= lets a text ending in a newline go round once more with an empty piece and then
        // break; the line after that newline has been counted.
        while (from <= run.text.size()) {
            const std::size_t end = run.text.find('\n', from);
            const std::string_view piece = std::string_view(run.text).substr(from, end == std::string::npos ? std::string::npos : end - from);
            // The width carries over into the next run, because a line may be made of several
            // styles; only a newline resets it.
            if (!piece.empty()) width += measure(piece, run.bold, run.italic);
            if (end == std::string::npos) break;
            widest = std::max(widest, width);
            width = 0.0f;
            ++lines;
            from = end + 1;
        }
    }
    widest = std::max(widest, width);
    float share = 1.0f;
    // A hair under the exact share, so that rounding cannot push the last word onto a new line.
    if (widest > boxWidth && widest > 0.0f) share = std::min(share, boxWidth / widest * 0.995f);
    const float high = lineHeight * static_cast<float>(lines);
    // The tighter limit wins: 60 of height in a box of 30 gives 0.5, unless the width already
    // asked for less.
    if (high > boxHeight && high > 0.0f) share = std::min(share, boxHeight / high);
    return std::max(share, 0.0f);
}

std::vector<PlacedRun> TextLayout::Place(const std::vector<TextRun>& runs, float boxWidth, float boxHeight, float lineHeight,
                                         TextAnchor alignment, const Measure& measure)
{
    std::vector<Line> lines(1);
    auto push = [&](std::string text, const TextRun& style, bool space) {
        if (text.empty()) return;
        float w = measure(text, style.bold, style.italic);
        Line& line = lines.back();
        // Wrap before a word that would cross the edge; spaces at a wrap point are dropped.
        if (!space && line.width + w > boxWidth && !line.pieces.empty()) {
            // In a box of 100, a word of 60, a space of 5 and a word of 50 would reach 115. The
            // space goes, leaving a line of 60, so centring and right alignment see only the
            // words.
            while (!line.pieces.empty() && line.pieces.back().space) {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines and left the earlier
        // reference dangling.
        Line& target = lines.back();
        // Spaces that open a later line are dropped, also after a newline; those that open the
        // first line stay.
        if (space && target.pieces.empty() && lines.size() > 1) return;
        target.pieces.push_back({std::move(text), &style, w, space});
        target.width += w;
    };

    for (const TextRun& run : runs) {
        std::string word;
        for (char c : run.text) {
            if (c == '\n') {
                push(std::move(word), run, false);
                // A moved-from string has an unspecified value, so it is cleared before reuse.
                word.clear();
                lines.emplace_back();
            } else if (c == ' ') {
                push(std::move(word), run, false);
                word.clear();
                push(" ", run, true);
            } else {
                word += c;
            }
        }
        // A piece has one style, so a word ends with its run even without a space.
        push(std::move(word), run, false);
    }

    const float total = lineHeight * static_cast<float>(lines.size());
    float y = 0.0f;
    switch (Row(alignment)) {
    case 0: y = 0.0f; break;
    // Three lines of 20 in a box of 100 start at 20 here, or at 40 when aligned to the bottom.
    // Text taller than the box starts at a negative y.
    case 1: y = (boxHeight - total) * 0.5f; break;
    default: y = boxHeight - total; break;
    }

    std::vector<PlacedRun> out;
    for (const Line& line : lines) {
        float x = 0.0f;
        switch (Column(alignment)) {
        case 0: x = 0.0f; break;
        case 1: x = (boxWidth - line.width) * 0.5f; break;
        default: x = boxWidth - line.width; break;
        }
        for (const Piece& p : line.pieces) {
            // Neighbouring pieces of one style are merged so each draws in one call.
            if (!out.empty() && out.back().y == y && out.back().color == p.style->color && out.back().bold == p.style->bold &&
                out.back().italic == p.style->italic) {
                // The joined run keeps the x of its first piece.
                out.back().text += p.text;
            } else {
                out.push_back({p.text, p.style->color, p.style->bold, p.style->italic, x, y});
            }
            x += p.width;
        }
        y += lineHeight;
    }
    return out;
}

} // namespace Engine
